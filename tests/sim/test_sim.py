"""The balance driver (tools/sim): bot expansion, trace reading, the Wilson interval, and batches of
real playthroughs of the sample game on the local pool and on a local Dask cluster.

Run by ctest with CK_CASUALKIT (the program under test) and CK_SIM_DIR (tools/sim) set."""
import json
import os
import shlex
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ.get("CK_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "tools", "sim")))

from casualkit_sim import bot as bots  # noqa: E402
from casualkit_sim import cli, playthrough, report, runner  # noqa: E402

CASUALKIT = os.environ.get("CK_CASUALKIT", "")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "sim")
BOT = os.path.join(FIXTURES, "bot.json")

DRAG_BOT = {
    "seconds": 30,
    "jitter": {"t": 0.5, "x": 40, "y": 25},
    "events": [
        {"t": 1.0, "click": "Canvas/PlayButton", "scene": "GameMainMenu"},
        {"t": 2.0, "pointer": "down", "x": 10, "y": 900},
        {"t": 2.2, "pointer": "move", "x": 300, "y": 950},
        {"t": 2.4, "pointer": "up", "jitter": {"t": 0}},
        {"rt": 3.0, "click": "Canvas/CloseButton", "scene": "Settings"},
        {"t": 5.0, "pointer": "down", "x": 540, "y": 700, "jitter": {"t": 0}},
        {"t": 9.0, "pointer": "up", "jitter": {"t": 0}},
    ],
    "randomTaps": {"count": [3, 5], "from": 0, "to": 12, "area": [100, 100, 200, 200]},
}


class BotExpansion(unittest.TestCase):
    def test_a_seed_names_one_script(self):
        self.assertEqual(bots.dumps(bots.expand(DRAG_BOT, 7)), bots.dumps(bots.expand(DRAG_BOT, 7)))
        self.assertNotEqual(bots.dumps(bots.expand(DRAG_BOT, 7)), bots.dumps(bots.expand(DRAG_BOT, 8)))

    def test_variation_stays_within_the_bounds(self):
        # The scripted events draw first, so the same seed without random taps shows them alone.
        without_taps = {k: v for k, v in DRAG_BOT.items() if k != "randomTaps"}
        for seed in range(1, 40):
            with self.subTest(seed=seed):
                scripted = bots.expand(without_taps, seed)["events"]
                events = bots.expand(DRAG_BOT, seed)["events"]
                times = [e["t"] for e in events if "t" in e]
                self.assertEqual(times, sorted(times))
                last = {"t": 0.0, "rt": 0.0}
                for plan, got in zip(DRAG_BOT["events"], scripted):
                    clock = "t" if "t" in plan else "rt"
                    bound = plan.get("jitter", {}).get("t", DRAG_BOT["jitter"]["t"]) + 1e-9
                    # Within its bound, or held back to the previous event's time to keep the order.
                    self.assertGreaterEqual(got[clock], plan[clock] - bound)
                    self.assertLessEqual(got[clock], max(plan[clock] + bound, last[clock]))
                    self.assertGreaterEqual(got[clock], last[clock])
                    last[clock] = got[clock]
                    self.assertNotIn("jitter", got)
                down, move = scripted[1], scripted[2]
                # A drag keeps its shape, except where the screen's edge clamps it.
                self.assertEqual(move["y"] - down["y"], 50)
                self.assertTrue(0 <= down["x"] <= 50)
                self.assertLessEqual(abs(move["x"] - 300), 40)
                self.assertLessEqual(abs(down["y"] - 900), 25)
                # Random taps land outside the held pointer and inside their area and time.
                taps = list(events)
                for e in scripted:
                    taps.remove(e)
                downs = [e for e in taps if e["pointer"] == "down"]
                self.assertEqual(len(taps), 2 * len(downs))
                self.assertTrue(3 <= len(downs) <= 5)
                held = (scripted[5]["t"] - bots.TAP_HOLD, scripted[6]["t"] + bots.TAP_HOLD)
                for tap in downs:
                    self.assertTrue(0 <= tap["t"] <= 12 and not held[0] <= tap["t"] <= held[1])
                    self.assertTrue(100 <= tap["x"] <= 200 and 100 <= tap["y"] <= 200)

    def test_bad_bots_are_refused_with_the_place(self):
        cases = [
            ({"events": "x"}, "bot.events: expected a list"),
            ({"events": [{"click": "A"}]}, "bot.events[0]: an event is an object with one of"),
            ({"events": [{"t": 1, "rt": 1}]}, "bot.events[0]: an event is an object with one of"),
            ({"events": [{"t": 1, "jitter": {"z": 1}}]}, "bot.events[0].jitter.z: unknown jitter key"),
            ({"events": [], "jitter": {"t": -1}}, "bot.jitter.t: expected a number of at least 0"),
            ({"events": [], "seconds": 0}, "bot.seconds: expected a number of at least 0.001"),
            ({"events": [], "randomTaps": {"count": [3, 1]}}, "bot.randomTaps.count"),
            ({"events": [], "randomTaps": {"from": 5, "to": 1}}, "\"to\" comes before \"from\""),
            ({"events": [], "extra": 1}, "bot.extra: unknown key"),
        ]
        for bot, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(bots.BotError) as caught:
                    bots.check(bot)
                self.assertIn(message, str(caught.exception))


def trace(*events, end=True):
    lines = [json.dumps({"frame": f, "t": f / 60, "kind": "event", "name": n, "args": a}) for f, n, a in events]
    if end:
        lines.append(json.dumps({"frame": 3600, "t": 60.0, "kind": "end", "coinsEarned": 10}))
    return lines


START, END, CONT, SCORE = ("LevelManager.OnGameStart", "GameManager.OnGameEnd", "LevelManager.OnContinue",
                           "ScoreManager.UpdatedScore")


class TraceReading(unittest.TestCase):
    def test_the_first_game_decides(self):
        cases = [
            ("win", trace((60, START, []), (120, SCORE, [1.0]), (300, END, [True]), (300, SCORE, [3.0]),
                          (310, SCORE, [0.0])), ("win", 4.0, 3.0, 0, 0)),
            ("loss continued, then won", trace((60, START, []), (600, END, [False]), (700, CONT, []),
                                               (1260, END, [True])), ("win", 20.0, 0.0, 1, 1)),
            ("final loss", trace((60, START, []), (600, END, [False])), ("loss", 9.0, 0.0, 1, 0)),
            ("a second game ends the first", trace((60, START, []), (600, END, [False]), (900, START, []),
                                                   (1000, END, [True])), ("loss", 9.0, 0.0, 1, 0)),
            ("time ran out", trace((60, START, []), (120, SCORE, [2.0])), ("unfinished", 59.0, 2.0, 0, 0)),
            ("never started", trace((120, SCORE, [2.0])), ("unfinished", 0.0, 0.0, 0, 0)),
        ]
        for name, lines, (result, duration, score, deaths, continues) in cases:
            with self.subTest(name):
                game = playthrough.read_trace(lines)
                self.assertEqual((game["result"], game["score"], game["deaths"], game["continues"]),
                                 (result, score, deaths, continues))
                self.assertAlmostEqual(game["duration"], duration, places=3)
                self.assertEqual(game["coins"], 10)

    def test_a_trace_without_its_end_line_is_no_result(self):
        self.assertIsNone(playthrough.read_trace(trace((60, START, []), (300, END, [True]), end=False)))


class WinRate(unittest.TestCase):
    def test_wilson_interval(self):
        for wins, n, low, high in [(0, 10, 0.0, 0.2775), (5, 10, 0.2366, 0.7634), (10, 10, 0.7225, 1.0),
                                   (1, 1, 0.2065, 1.0), (0, 0, 0.0, 1.0)]:
            with self.subTest(wins=wins, n=n):
                got = report.wilson(wins, n)
                self.assertAlmostEqual(got[0], low, places=4)
                self.assertAlmostEqual(got[1], high, places=4)


def make_tasks(out_dir, levels, seeds, casualkit=None, timeout=60.0):
    args = cli.parser().parse_args(["--bot", BOT, "--runs", str(seeds), "--timeout", str(timeout),
                                    "--casualkit", casualkit or CASUALKIT])
    return cli.make_tasks(args, bots.load(BOT), levels, out_dir)


def comparable(results):
    return {k: dict(v) for k, v in results.items()}


@unittest.skipUnless(CASUALKIT, "CK_CASUALKIT names no program")
class Batches(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="ck-sim-test-")
        cls.out = cls.tmp.name
        cls.tasks = make_tasks(cls.out, ["1", "2"], 5)
        cls.local = runner.run_local(cls.tasks, 3)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def cluster(self):
        from distributed import Client, LocalCluster

        cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                               dashboard_address=None)
        self.addCleanup(cluster.close)
        client = Client(cluster)
        self.addCleanup(client.close)
        return client

    def test_the_sample_game_plays_out(self):
        self.assertEqual(len(self.local), 10)
        results = {r["result"] for r in self.local.values()}
        self.assertTrue(results <= {"win", "loss", "unfinished"}, results)
        self.assertEqual({r["result"] for k, r in self.local.items() if k.startswith("1:")}, {"win"})

    def test_a_dask_cluster_gives_the_local_results(self):
        got = runner.run_dask(self.tasks, self.cluster())
        self.assertEqual(comparable(got), comparable(self.local))

    def test_a_lost_worker_loses_nothing_and_counts_nothing_twice(self):
        client = self.cluster()
        pids = client.run(os.getpid)
        seen = []

        def on_result(record):
            seen.append(playthrough.key(record["level"], record["seed"]))
            if len(seen) == 1:  # a worker in the middle of a playthrough, with more to come
                processing = client.processing()
                busy = max(pids, key=lambda addr: len(processing.get(addr, ())))
                os.kill(pids[busy], signal.SIGKILL)

        got = runner.run_dask(self.tasks, client, on_result)
        self.assertEqual(sorted(seen), sorted(self.local))
        self.assertEqual(comparable(got), comparable(self.local))

    def test_a_replayed_seed_reproduces_its_trace(self):
        task = next(t for t in self.tasks if t["level"] == "2" and t["seed"] == 3)
        # The concrete script is the bot's expansion for that seed, on the driver's command line too.
        printed = subprocess.run([sys.executable, os.path.join(os.environ.get("CK_SIM_DIR", ""), "casualkit-sim"),
                                  "--bot", BOT, "--expand", "3"], capture_output=True, text=True, check=True)
        with open(task["inputFile"], encoding="utf-8") as f:
            self.assertEqual(printed.stdout, f.read())
        replay = shlex.split(playthrough.replay_command(task, task["inputFile"]).replace('"$(mktemp -d)"', "DATA"))
        data = tempfile.mkdtemp(dir=self.out)
        trace_file = os.path.join(self.out, "replay.jsonl")
        replay = [CASUALKIT] + replay[1:]
        replay[replay.index("DATA")] = data
        replay[replay.index("replay.jsonl")] = trace_file
        subprocess.run(replay, capture_output=True, check=True)
        with open(trace_file, encoding="utf-8") as f:
            self.assertEqual(f.read(), self.local["2:3"]["_trace"])

    def test_a_crash_and_a_hang_are_recorded_with_their_seeds(self):
        os.environ["CK_REAL_CASUALKIT"] = CASUALKIT
        out = os.path.join(self.out, "faulty")
        code = cli.main(["--level", "1", "--runs", "4", "--bot", BOT, "--out", out, "--jobs", "4",
                         "--timeout", "8", "--casualkit", os.path.join(FIXTURES, "faulty-casualkit")])
        self.assertEqual(code, 1)
        with open(os.path.join(out, "playthroughs.jsonl"), encoding="utf-8") as f:
            records = {r["seed"]: r for r in map(json.loads, f)}
        self.assertEqual({s: r["result"] for s, r in records.items()},
                         {1: "win", 2: "crash", 3: "hang", 4: "win"})
        self.assertIn("killed by signal 11", records[2]["error"])
        with open(os.path.join(out, "report.json"), encoding="utf-8") as f:
            level = json.load(f)["levels"]["1"]
        self.assertEqual([(f["seed"], f["result"]) for f in level["failures"]], [(2, "crash"), (3, "hang")])
        self.assertEqual((level["wins"], level["played"]), (2, 2))
        with open(os.path.join(out, "report.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn("seed 2: crash", page)
        self.assertIn("data:image/png;base64,", page)


if __name__ == "__main__":
    unittest.main()
