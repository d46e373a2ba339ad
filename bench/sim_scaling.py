#!/usr/bin/python3
"""How `casualkit sim` scales with workers: N two-minute playthroughs of the sample game (its three
levels in turn, the sample bot game/bots/sample.json) on 1, 2, 4 and all workers of the local pool,
or of a local Dask cluster with --dask. Prints the wall time, the speed-up against linear and the
throughput in playthroughs a second per core, with the load average before and after (the machine
may be shared).

    bench/sim_scaling.py [--runs N] [--casualkit build/release/apps/casualkit/casualkit] [--dask]
"""
import argparse
import os
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "sim"))

from casualkit_sim import bot as bots  # noqa: E402
from casualkit_sim import cli, runner  # noqa: E402


def tasks_for(args, out_dir):
    parsed = cli.parser().parse_args(["--bot", args.bot, "--runs", "1", "--seconds", "120",
                                      "--casualkit", args.casualkit])
    bot = bots.load(args.bot)
    levels = cli.level_ids(os.path.join(ROOT, "game"))
    tasks = []
    for i in range(args.runs):
        parsed.first_seed = 1 + i // len(levels)
        tasks += cli.make_tasks(parsed, bot, [levels[i % len(levels)]], out_dir)
    return tasks


def run(tasks, workers, use_dask):
    if not use_dask:
        start = time.perf_counter()
        results = runner.run_local(tasks, workers)
        return time.perf_counter() - start, results
    from distributed import Client, LocalCluster

    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        client.wait_for_workers(workers)
        start = time.perf_counter()
        results = runner.run_dask(tasks, client)
        return time.perf_counter() - start, results


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=120)
    p.add_argument("--casualkit", default=os.path.join(ROOT, "build", "release", "apps", "casualkit", "casualkit"))
    p.add_argument("--bot", default=os.path.join(ROOT, "game", "bots", "sample.json"))
    p.add_argument("--dask", action="store_true", help="a local Dask cluster instead of the local pool")
    args = p.parse_args()
    cores = os.cpu_count() or 1
    counts = sorted({c for c in (1, 2, 4, cores) if c <= cores})
    print(f"sim_scaling: {args.runs} playthroughs of 120 game seconds, {'Dask' if args.dask else 'local pool'}, "
          f"{cores} cores, load average {os.getloadavg()[0]:.1f}")
    print(f"{'workers':>7} {'wall s':>8} {'speed-up':>9} {'of linear':>10} {'runs/s':>8} {'runs/s/core':>12}")
    with tempfile.TemporaryDirectory(prefix="ck-sim-bench-") as out:
        tasks = tasks_for(args, out)
        base = None
        reference = None
        for workers in counts:
            wall, results = run(tasks, workers, args.dask)
            failed = [k for k, r in results.items() if r["result"] in ("crash", "hang", "lost")]
            plain = {k: {f: v for f, v in r.items() if f != "_trace"} for k, r in results.items()}
            if reference is None:
                reference = plain
            same = "" if plain == reference else "  (results differ from 1 worker!)"
            base = base or wall
            speedup = base / wall
            print(f"{workers:>7} {wall:>8.2f} {speedup:>9.2f} {100 * speedup / workers:>9.0f}% "
                  f"{len(tasks) / wall:>8.1f} {len(tasks) / wall / workers:>12.2f}"
                  + (f"  {len(failed)} failed" if failed else "") + same)
    print(f"sim_scaling: load average after {os.getloadavg()[0]:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
