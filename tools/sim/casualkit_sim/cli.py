"""`casualkit sim`: options, the batch, the files it writes (docs/balance.md)."""
import argparse
import glob
import json
import os
import sys

from . import bot as bots
from . import playthrough, report, runner

RECORD_ORDER = ("level", "seed", "result", "duration", "score", "coins", "deaths", "continues")


def parser():
    p = argparse.ArgumentParser(
        prog="casualkit sim",
        description="Play seeded bot playthroughs of levels, each in its own `casualkit run`, and "
                    "report win rates, durations, scores and coins.")
    p.add_argument("game", nargs="?", default="", help="game folder (default: the bundled sample game)")
    which = p.add_mutually_exclusive_group()
    which.add_argument("--level", action="append", metavar="ID", help="a level id of the level list (repeatable)")
    which.add_argument("--all", action="store_true", help="every level of the game folder's level lists")
    p.add_argument("--runs", type=int, default=20, help="playthroughs a level (default 20)")
    p.add_argument("--bot", required=True, help="the bot file (docs/input-scripts.md, \"Bots\")")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                   help="playthroughs at once on the local pool (default: the number of cores)")
    p.add_argument("--out", default="sim-out", help="output folder (default sim-out)")
    p.add_argument("--scheduler", metavar="tcp://HOST:PORT", help="run on this Dask cluster instead")
    p.add_argument("--first-seed", type=int, default=1, help="seeds are FIRST .. FIRST+RUNS-1 (default 1)")
    p.add_argument("--seconds", type=float, help="game seconds a playthrough (default: the bot's)")
    p.add_argument("--timeout", type=float, default=60.0,
                   help="real seconds before a playthrough counts as hung (default 60)")
    p.add_argument("--expand", type=int, metavar="SEED",
                   help="print the concrete input script the bot plays for SEED and stop")
    p.add_argument("--casualkit", default="casualkit", help=argparse.SUPPRESS)
    return p


def level_ids(game_dir):
    """The ids of the records of every LevelDatabase data file of the game folder, in file order."""
    ids = []
    for path in sorted(glob.glob(os.path.join(game_dir, "data", "*.json"))):
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue  # `casualkit validate` is the place that reports a broken data file
        if isinstance(data, dict) and data.get("type") == "LevelDatabase":
            ids += [str(r["id"]) for r in data.get("data", []) if isinstance(r, dict) and "id" in r]
    return ids


def sample_game(casualkit):
    # The program finds its sample game beside itself when installed, else in the source tree.
    here = os.path.dirname(os.path.abspath(casualkit))
    installed = os.path.normpath(os.path.join(here, "..", "share", "casualkit", "game"))
    if os.path.isfile(os.path.join(installed, "settings.json")):
        return installed
    return os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "game"))


def make_tasks(args, bot, levels, out_dir):
    seconds = args.seconds if args.seconds else bots.seconds(bot)
    os.makedirs(os.path.join(out_dir, "inputs"), exist_ok=True)
    tasks = []
    for level in levels:
        for seed in range(args.first_seed, args.first_seed + args.runs):
            text = bots.dumps(bots.expand(bot, seed))
            path = os.path.join(out_dir, "inputs", f"{level}-{seed}.json")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            tasks.append({"casualkit": os.path.abspath(args.casualkit) if os.sep in args.casualkit
                          else args.casualkit, "game": os.path.abspath(args.game) if args.game else "",
                          "level": level, "seed": seed, "seconds": seconds, "timeout": args.timeout,
                          "script": text, "inputFile": os.path.abspath(path)})
    return tasks


def write_results(results, tasks, out_dir):
    """playthroughs.jsonl (by level, then seed) and each playthrough's trace; returns the records."""
    os.makedirs(os.path.join(out_dir, "traces"), exist_ok=True)
    by_key = {playthrough.key(t["level"], t["seed"]): t for t in tasks}
    records = []
    with open(os.path.join(out_dir, "playthroughs.jsonl"), "w", encoding="utf-8") as f:
        for task in tasks:
            k = playthrough.key(task["level"], task["seed"])
            record = dict(results[k])
            trace = record.pop("_trace", None)
            if trace is not None:
                with open(os.path.join(out_dir, "traces", f"{task['level']}-{task['seed']}.jsonl"), "w",
                          encoding="utf-8") as t:
                    t.write(trace)
            record["replay"] = playthrough.replay_command(by_key[k], by_key[k]["inputFile"])
            ordered = {name: record[name] for name in RECORD_ORDER if name in record}
            ordered.update((name, value) for name, value in record.items() if name not in ordered)
            records.append(ordered)
            f.write(json.dumps(ordered) + "\n")
    return records


def run_batch(tasks, jobs=1, scheduler=None, client=None, on_result=None):
    """The records of `tasks` keyed by level and seed, from the local pool, or from a Dask cluster
    given by address or by a ready client."""
    progress = runner.Progress(len(tasks))

    def seen(record):
        progress.add(record)
        if on_result:
            on_result(record)

    if client is None and scheduler:
        from distributed import Client

        with Client(scheduler) as own:
            return runner.run_dask(tasks, own, seen)
    if client is not None:
        return runner.run_dask(tasks, client, seen)
    return runner.run_local(tasks, jobs, seen)


def main(argv):
    args = parser().parse_args(argv)
    try:
        bot = bots.load(args.bot)
    except bots.BotError as e:
        print(f"casualkit sim: {e}", file=sys.stderr)
        return 2
    if args.expand is not None:
        sys.stdout.write(bots.dumps(bots.expand(bot, args.expand)))
        return 0
    if args.runs < 1 or args.jobs < 1 or args.timeout <= 0:
        print("casualkit sim: --runs, --jobs and --timeout must be positive", file=sys.stderr)
        return 2
    game_dir = args.game or sample_game(args.casualkit)
    levels = level_ids(game_dir) if args.all else (args.level or [])
    if not levels:
        print("casualkit sim: give --level ID or --all" if not args.all
              else f"casualkit sim: {game_dir} has no level list in data/", file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    tasks = make_tasks(args, bot, levels, args.out)
    results = run_batch(tasks, args.jobs, args.scheduler)
    records = write_results(results, tasks, args.out)
    meta = {"game": os.path.abspath(game_dir), "bot": os.path.abspath(args.bot), "runs": args.runs,
            "firstSeed": args.first_seed, "seconds": tasks[0]["seconds"], "levels": levels,
            "scheduler": args.scheduler or f"local pool of {args.jobs}"}
    summary = report.write(records, args.out, meta)
    for level, s in summary.items():
        rate = "–" if s["winRate"] is None else f"{100 * s['winRate']:.1f} %"
        print(f"level {level}: won {s['wins']}/{s['played']} ({rate}, 95 % {100 * s['winRate95'][0]:.1f}"
              f"–{100 * s['winRate95'][1]:.1f} %), failed {len(s['failures'])}")
    print(f"casualkit sim: {os.path.join(args.out, 'report.html')}")
    failed = sum(len(s["failures"]) for s in summary.values())
    return 1 if failed else 0
