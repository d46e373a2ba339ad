"""Runs playthrough tasks on a local process pool or a Dask cluster.

Results are keyed by (level, seed): a playthrough that comes back twice (a task rerun after its worker
was lost, though the first run had already reported) is counted once.
"""
import concurrent.futures
import sys
import uuid

from . import playthrough

# Dask runs a task again when its worker is lost; a task that keeps losing workers is given up after
# the scheduler's own allowance, and then submitted once more by us before it is recorded as lost.
DASK_RESUBMITS = 1


class Progress:
    """A one-line progress bar on standard error (a line every tenth of the batch when it is no terminal)."""

    def __init__(self, total, stream=sys.stderr, width=30):
        self.total = total
        self.done = 0
        self.wins = 0
        self.failed = 0
        self.stream = stream
        self.width = width
        self.tty = stream.isatty()
        self.step = max(1, total // 10)

    def add(self, record):
        self.done += 1
        self.wins += record["result"] == "win"
        self.failed += record["result"] in ("crash", "hang", "lost")
        if not self.tty and self.done % self.step and self.done != self.total:
            return
        filled = self.width * self.done // max(1, self.total)
        line = (f"[{'#' * filled}{'.' * (self.width - filled)}] {self.done}/{self.total}"
                f"  won {self.wins}  failed {self.failed}")
        self.stream.write(("\r" + line) if self.tty else line + "\n")
        if self.tty and self.done == self.total:
            self.stream.write("\n")
        self.stream.flush()


def _keep(results, record, on_result):
    k = playthrough.key(record["level"], record["seed"])
    if k in results:
        return
    results[k] = record
    if on_result:
        on_result(record)


def run_local(tasks, jobs, on_result=None):
    """Each playthrough is its own `casualkit run` process; the pool's threads only wait for them."""
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = [pool.submit(playthrough.run, task) for task in tasks]
        for future in concurrent.futures.as_completed(futures):
            _keep(results, future.result(), on_result)
    return results


def _ship_by_value():
    # Workers need not have this driver installed: the task function travels with the task.
    import cloudpickle

    cloudpickle.register_pickle_by_value(playthrough)


def run_dask(tasks, client, on_result=None):
    """Sends the playthroughs to the cluster behind `client` (a distributed.Client)."""
    from distributed import as_completed

    _ship_by_value()
    batch = uuid.uuid4().hex[:8]
    by_future = {}
    tries = {}

    def submit(task):
        k = playthrough.key(task["level"], task["seed"])
        tries[k] = tries.get(k, 0) + 1
        future = client.submit(playthrough.run, task, key=f"casualkit-{batch}-{k}-{tries[k]}", pure=False)
        by_future[future.key] = task
        return future

    results = {}
    pending = as_completed([submit(task) for task in tasks])
    for future in pending:
        task = by_future[future.key]
        k = playthrough.key(task["level"], task["seed"])
        try:
            record = future.result()
        except Exception as e:  # the task left the cluster without a result (its workers were lost)
            if tries[k] <= DASK_RESUBMITS:
                pending.add(submit(task))
                continue
            record = {"level": str(task["level"]), "seed": task["seed"], "result": "lost",
                      **playthrough.RESULT_FIELDS, "error": f"{type(e).__name__}: {e}"}
        future.release()
        _keep(results, record, on_result)
    return results
