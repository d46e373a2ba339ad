"""Bots: an input script with bounded variation, expanded into one concrete input script per seed.

The expansion uses only random.Random(seed).random(), whose sequence Python keeps the same across
versions and machines, so a seed names one concrete script for good (docs/input-scripts.md, "Bots").
"""
import json
import random

SCREEN_W = 1080
SCREEN_H = 1920
# How long a random tap holds the pointer down.
TAP_HOLD = 0.1
# Draws for a random tap's time before it is left out (its time kept landing inside a held pointer).
TAP_TRIES = 20


class BotError(ValueError):
    """A bot file that cannot be expanded; the message names the place."""


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            bot = json.load(f)
    except (OSError, ValueError) as e:
        raise BotError(f"{path}: cannot read the bot: {e}") from None
    check(bot, path)
    return bot


def _number(value, where, low=0.0):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value < low:
        raise BotError(f"{where}: expected a number of at least {low}, got {json.dumps(value)}")
    return float(value)


def _jitter(bounds, where):
    if not isinstance(bounds, dict):
        raise BotError(f"{where}: expected an object like {{\"t\": 0.2, \"x\": 10, \"y\": 10}}")
    out = {}
    for key, value in bounds.items():
        if key not in ("t", "x", "y"):
            raise BotError(f"{where}.{key}: unknown jitter key (t, x, y)")
        out[key] = _number(value, f"{where}.{key}")
    return out


def check(bot, where="bot"):
    if not isinstance(bot, dict):
        raise BotError(f"{where}: a bot is a JSON object")
    for key in bot:
        if key not in ("seconds", "jitter", "events", "randomTaps"):
            raise BotError(f"{where}.{key}: unknown key (seconds, jitter, events, randomTaps)")
    _number(bot.get("seconds", 60), f"{where}.seconds", low=0.001)
    _jitter(bot.get("jitter", {}), f"{where}.jitter")
    events = bot.get("events")
    if not isinstance(events, list):
        raise BotError(f"{where}.events: expected a list of input events")
    for i, event in enumerate(events):
        if not isinstance(event, dict) or ("t" in event) == ("rt" in event):
            raise BotError(f"{where}.events[{i}]: an event is an object with one of \"t\" or \"rt\"")
        _jitter(event.get("jitter", {}), f"{where}.events[{i}].jitter")
    taps = bot.get("randomTaps")
    if taps is not None:
        if not isinstance(taps, dict):
            raise BotError(f"{where}.randomTaps: expected an object")
        count = taps.get("count", [0, 0])
        if (not isinstance(count, list) or len(count) != 2
                or not all(isinstance(c, int) and not isinstance(c, bool) and c >= 0 for c in count)
                or count[0] > count[1]):
            raise BotError(f"{where}.randomTaps.count: expected [MIN, MAX] whole numbers, MIN <= MAX")
        start = _number(taps.get("from", 0), f"{where}.randomTaps.from")
        end = _number(taps.get("to", bot.get("seconds", 60)), f"{where}.randomTaps.to")
        if end < start:
            raise BotError(f"{where}.randomTaps: \"to\" comes before \"from\"")
        area = taps.get("area", [0, 0, SCREEN_W, SCREEN_H])
        if (not isinstance(area, list) or len(area) != 4
                or not all(isinstance(a, (int, float)) and not isinstance(a, bool) for a in area)
                or area[0] > area[2] or area[1] > area[3]):
            raise BotError(f"{where}.randomTaps.area: expected [X0, Y0, X1, Y1] with X0 <= X1, Y0 <= Y1")


def seconds(bot):
    return float(bot.get("seconds", 60))


def _uniform(rng, bound):
    return (rng.random() * 2.0 - 1.0) * bound


def _clamp(value, low, high):
    return min(max(value, low), high)


def expand(bot, seed):
    """The concrete input script (a dict) that `bot` plays for `seed`."""
    rng = random.Random(seed)
    defaults = bot.get("jitter", {})
    out = []
    last = {"t": 0.0, "rt": 0.0}
    offset = (0.0, 0.0)  # the held pointer's offset: a drag keeps its shape
    holds = []  # [down, up] game times of the pointer, where random taps must not land
    down_at = None
    for event in bot["events"]:
        bounds = dict(defaults, **event.get("jitter", {}))
        concrete = {k: v for k, v in event.items() if k != "jitter"}
        clock = "t" if "t" in concrete else "rt"
        # Events keep their order: a jittered time never goes before the previous one.
        when = max(concrete[clock] + _uniform(rng, bounds.get("t", 0.0)), last[clock], 0.0)
        concrete[clock] = round(when, 4)
        last[clock] = concrete[clock]
        pointer = concrete.get("pointer")
        if pointer == "down":
            offset = (_uniform(rng, bounds.get("x", 0.0)), _uniform(rng, bounds.get("y", 0.0)))
            down_at = concrete.get("t")
        if pointer in ("down", "move") and "x" in concrete and "y" in concrete:
            concrete["x"] = round(_clamp(concrete["x"] + offset[0], 0, SCREEN_W - 1))
            concrete["y"] = round(_clamp(concrete["y"] + offset[1], 0, SCREEN_H - 1))
        if pointer == "up":
            if down_at is not None and "t" in concrete:
                holds.append((down_at, concrete["t"]))
            down_at = None
        out.append(concrete)
    if down_at is not None:
        holds.append((down_at, float("inf")))
    taps = bot.get("randomTaps")
    if taps:
        low, high = taps.get("count", [0, 0])
        count = low + int(rng.random() * (high - low + 1))
        start = float(taps.get("from", 0.0))
        end = float(taps.get("to", seconds(bot)))
        x0, y0, x1, y1 = taps.get("area", [0, 0, SCREEN_W, SCREEN_H])
        for _ in range(count):
            for _try in range(TAP_TRIES):
                t = round(start + rng.random() * (end - start), 4)
                if not any(down - TAP_HOLD <= t <= up + TAP_HOLD for down, up in holds):
                    break
            else:
                continue
            x = round(_clamp(x0 + rng.random() * (x1 - x0), 0, SCREEN_W - 1))
            y = round(_clamp(y0 + rng.random() * (y1 - y0), 0, SCREEN_H - 1))
            holds.append((t, t + TAP_HOLD))
            out.append({"t": t, "pointer": "down", "x": x, "y": y})
            out.append({"t": round(t + TAP_HOLD, 4), "pointer": "up"})
    # Game-time events in time order; the sort is stable, so ties keep the order above. Real-time
    # events keep their places (they are timed on another clock).
    timed = sorted((e for e in out if "t" in e), key=lambda e: e["t"])
    merged = iter(timed)
    script = [e if "rt" in e else next(merged) for e in out]
    return {"events": script}


def dumps(script):
    """The bytes of a concrete script file: one event a line, so two seeds diff readably."""
    lines = ",\n".join("    " + json.dumps(e, separators=(", ", ": ")) for e in script["events"])
    return '{\n  "events": [\n' + lines + "\n  ]\n}\n"
