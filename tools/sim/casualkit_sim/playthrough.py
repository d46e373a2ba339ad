"""One playthrough: `casualkit run` in its own process with a fresh data folder, read back from its trace.

run() is what a local pool thread or a Dask worker calls; it never raises for a playthrough that went
wrong: a crash, a hang (past the time-out) or an unreadable trace is a record with its seed.
"""
import json
import os
import shlex
import signal
import subprocess
import tempfile

# Game-result fields of a record, with the value a failed playthrough has.
RESULT_FIELDS = {"duration": None, "score": None, "coins": None, "deaths": None, "continues": None}


def key(level, seed):
    return f"{level}:{seed}"


def command(task, script_path, data_dir, trace_path):
    cmd = [task["casualkit"], "run"]
    if task.get("game"):
        cmd.append(task["game"])
    cmd += ["--headless", "--level", str(task["level"]), "--seed", str(task["seed"]),
            "--seconds", repr(float(task["seconds"])), "--input", script_path, "--data-dir", data_dir]
    if trace_path:
        cmd += ["--trace", trace_path]
    return cmd


def replay_command(task, script_path):
    """What a designer types to watch one playthrough again (a fresh data folder each time)."""
    cmd = command(dict(task, casualkit="casualkit"), script_path, "DATA_DIR", None)
    text = " ".join(shlex.quote(part) for part in cmd)
    return text.replace("DATA_DIR", '"$(mktemp -d)"') + " --trace replay.jsonl"


def read_trace(lines):
    """The first game of a trace: result, duration (game seconds), score, deaths, continues; and the
    summary of the "end" line (None when the trace has none: the run did not finish)."""
    start = None
    end_t = None
    end_frame = None
    result = None
    deaths = 0
    continues = 0
    pending_loss = False
    summary = None
    for line in lines:
        line = line.strip()
        if not line:
            continue
        entry = json.loads(line)
        kind = entry.get("kind")
        if kind == "end":
            summary = entry
            break
        if kind != "event" or result is not None:
            continue
        name = entry.get("name")
        args = entry.get("args") or []
        if name == "LevelManager.OnGameStart":
            if start is not None:  # a second game: the first one is over
                result = "loss" if pending_loss else "unfinished"
                continue
            start = entry
        elif start is None:
            continue
        elif name == "GameManager.OnGameEnd" and args:
            end_t, end_frame = entry["t"], entry["frame"]
            if args[0] is True:
                result = "win"
            else:
                deaths += 1
                pending_loss = True
        elif name == "LevelManager.OnContinue":
            continues += 1
            pending_loss = False
    if summary is None:
        return None
    if result is None:
        result = "loss" if pending_loss else "unfinished"
    if result == "unfinished" or end_t is None:
        end_t = summary["t"]
        end_frame = summary["frame"]
    # The score the game ended with: updates in the deciding frame still count (a last pin falls
    # in the frame the game is won), later ones belong to the next scene.
    score = _score_at(lines, start, end_frame) if start is not None else 0.0
    return {
        "result": result if start is not None else "unfinished",
        "duration": round(end_t - start["t"], 4) if start is not None else 0.0,
        "score": score,
        "coins": summary.get("coinsEarned", 0),
        "deaths": deaths,
        "continues": continues,
    }


def _score_at(lines, start, end_frame):
    score = 0.0
    for line in lines:
        line = line.strip()
        if not line:
            continue
        entry = json.loads(line)
        if entry.get("frame", 0) > end_frame or entry.get("kind") == "end":
            break
        if (entry.get("frame", 0) >= start["frame"] and entry.get("kind") == "event"
                and entry.get("name") == "ScoreManager.UpdatedScore" and entry.get("args")):
            score = float(entry["args"][0])
    return score


def run(task):
    """Plays task {casualkit, game, level, seed, seconds, timeout, script (the file's text)}; returns
    the record, with the trace's text under "_trace" (left out of the results file)."""
    record = {"level": str(task["level"]), "seed": task["seed"]}
    with tempfile.TemporaryDirectory(prefix="casualkit-sim-") as work:
        script_path = os.path.join(work, "input.json")
        trace_path = os.path.join(work, "trace.jsonl")
        data_dir = os.path.join(work, "data")
        os.mkdir(data_dir)
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(task["script"])
        cmd = command(task, script_path, data_dir, trace_path)
        try:
            # Its own process group: a hung run is stopped with everything it started.
            proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, start_new_session=True)
        except OSError as e:
            record.update(RESULT_FIELDS, result="crash", error=f"cannot start {cmd[0]}: {e}")
            return record
        try:
            _, err = proc.communicate(timeout=task["timeout"])
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            record.update(RESULT_FIELDS, result="hang",
                          error=f"no end after {task['timeout']:g} s of real time; stopped")
            return record
        done = subprocess.CompletedProcess(cmd, proc.returncode, None, err)
        trace = ""
        if os.path.exists(trace_path):
            with open(trace_path, encoding="utf-8", errors="replace") as f:
                trace = f.read()
        stderr = done.stderr.decode("utf-8", "replace").strip().splitlines()
        if done.returncode != 0:
            how = (f"killed by signal {-done.returncode}" if done.returncode < 0
                   else f"exit code {done.returncode}")
            record.update(RESULT_FIELDS, result="crash", error=how + (": " + stderr[-1] if stderr else ""))
            record["_trace"] = trace
            return record
        try:
            game = read_trace(trace.splitlines())
        except (ValueError, KeyError, TypeError) as e:
            game, reason = None, f"unreadable trace: {e}"
        else:
            reason = "the trace has no end line"
        if game is None:
            record.update(RESULT_FIELDS, result="crash", error=reason)
        else:
            record.update(game)
        record["_trace"] = trace
        return record
