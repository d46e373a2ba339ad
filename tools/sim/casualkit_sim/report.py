"""The report of a batch: per level, the win rate with its Wilson interval, duration and score
distributions, failures by seed; as report.json, PNG plots and one self-contained report.html."""
import base64
import html
import json
import math
import os

FAILED = ("crash", "hang", "lost")
Z95 = 1.959963984540054


def wilson(wins, n, z=Z95):
    """The Wilson score interval of a win rate (95 % by default); (0, 1) for no playthroughs."""
    if n == 0:
        return (0.0, 1.0)
    p = wins / n
    denom = 1 + z * z / n
    centre = (p + z * z / (2 * n)) / denom
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denom
    return (max(0.0, centre - half), min(1.0, centre + half))


def quantile(sorted_values, q):
    if not sorted_values:
        return None
    pos = (len(sorted_values) - 1) * q
    low = math.floor(pos)
    high = min(low + 1, len(sorted_values) - 1)
    return sorted_values[low] + (sorted_values[high] - sorted_values[low]) * (pos - low)


def distribution(values):
    values = sorted(values)
    if not values:
        return None
    return {"mean": round(sum(values) / len(values), 4), "min": values[0], "p10": quantile(values, 0.1),
            "median": quantile(values, 0.5), "p90": quantile(values, 0.9), "max": values[-1]}


def summarize(records):
    """Per level: counts, win rate and interval over the playthroughs that ran to an answer."""
    levels = {}
    for r in records:
        levels.setdefault(r["level"], []).append(r)
    out = {}
    for level in sorted(levels, key=lambda x: (len(x), x)):
        rows = levels[level]
        played = [r for r in rows if r["result"] not in FAILED]
        wins = sum(r["result"] == "win" for r in played)
        low, high = wilson(wins, len(played))
        out[level] = {
            "runs": len(rows),
            "played": len(played),
            "wins": wins,
            "losses": sum(r["result"] == "loss" for r in played),
            "unfinished": sum(r["result"] == "unfinished" for r in played),
            "winRate": round(wins / len(played), 4) if played else None,
            "winRate95": [round(low, 4), round(high, 4)],
            "duration": distribution([r["duration"] for r in played]),
            "winDuration": distribution([r["duration"] for r in played if r["result"] == "win"]),
            "score": distribution([r["score"] for r in played]),
            "coins": distribution([r["coins"] for r in played]),
            "deaths": distribution([r["deaths"] for r in played]),
            "continues": distribution([r["continues"] for r in played]),
            "failures": [{"seed": r["seed"], "result": r["result"], "error": r.get("error", "")}
                         for r in sorted(rows, key=lambda r: r["seed"]) if r["result"] in FAILED],
        }
    return out


def _plots(summary, records, out_dir):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    files = []
    levels = list(summary)
    fig, ax = plt.subplots(figsize=(6, 3.2))
    rates = [summary[lv]["winRate"] or 0.0 for lv in levels]
    errs = [[r - summary[lv]["winRate95"][0] for r, lv in zip(rates, levels)],
            [summary[lv]["winRate95"][1] - r for r, lv in zip(rates, levels)]]
    ax.bar(levels, rates, yerr=errs, capsize=6, color="#4c8bd6")
    ax.set_ylim(0, 1)
    ax.set_xlabel("level")
    ax.set_ylabel("win rate (95 % Wilson)")
    ax.set_title("Win rate by level")
    fig.tight_layout()
    files.append(("Win rate by level", "win_rate.png"))
    fig.savefig(os.path.join(out_dir, files[-1][1]), dpi=90)
    plt.close(fig)
    for field, label in (("duration", "duration (game s)"), ("score", "score")):
        fig, axes = plt.subplots(1, len(levels), figsize=(3.2 * len(levels), 3), squeeze=False)
        for ax, level in zip(axes[0], levels):
            played = [r for r in records if r["level"] == level and r["result"] not in FAILED]
            # One set of bins for the level, the results stacked in it.
            series = [([r[field] for r in played if r["result"] == result], colour, result)
                      for result, colour in (("win", "#3a9d5d"), ("loss", "#d0553f"),
                                             ("unfinished", "#999999"))]
            series = [s for s in series if s[0]]
            if series:
                ax.hist([s[0] for s in series], bins=15, stacked=True, color=[s[1] for s in series],
                        label=[s[2] for s in series])
            ax.set_title(f"level {level}")
            ax.set_xlabel(label)
            ax.legend(fontsize=7)
        fig.tight_layout()
        files.append((f"{label.split(' ')[0].capitalize()} by level", f"{field}.png"))
        fig.savefig(os.path.join(out_dir, files[-1][1]), dpi=90)
        plt.close(fig)
    return files


def _fmt(d, key):
    if d is None or d.get(key) is None:
        return "–"
    return f"{d[key]:.2f}".rstrip("0").rstrip(".")


def write(records, out_dir, meta):
    """Writes report.json, the PNGs and report.html into out_dir; returns the summary."""
    summary = summarize(records)
    with open(os.path.join(out_dir, "report.json"), "w", encoding="utf-8") as f:
        json.dump({"meta": meta, "levels": summary}, f, indent=2)
        f.write("\n")
    plots = _plots(summary, records, out_dir) if summary else []
    rows = []
    for level, s in summary.items():
        rate = "–" if s["winRate"] is None else f"{100 * s['winRate']:.1f} %"
        rows.append(
            f"<tr><td>{html.escape(level)}</td><td>{s['runs']}</td><td>{s['wins']}/{s['played']}</td>"
            f"<td>{rate}</td><td>{100 * s['winRate95'][0]:.1f} – {100 * s['winRate95'][1]:.1f} %</td>"
            f"<td>{_fmt(s['duration'], 'median')} ({_fmt(s['duration'], 'p10')} – {_fmt(s['duration'], 'p90')})</td>"
            f"<td>{_fmt(s['score'], 'median')}</td><td>{_fmt(s['coins'], 'mean')}</td>"
            f"<td>{_fmt(s['deaths'], 'mean')}</td><td>{_fmt(s['continues'], 'mean')}</td>"
            f"<td>{len(s['failures'])}</td></tr>")
    failures = "".join(
        f"<li>level {html.escape(level)}, seed {f['seed']}: {f['result']} — {html.escape(f['error'])}</li>"
        for level, s in summary.items() for f in s["failures"])
    images = ""
    for title, name in plots:
        with open(os.path.join(out_dir, name), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        images += f'<h2>{html.escape(title)}</h2><img alt="{html.escape(title)}" src="data:image/png;base64,{data}">'
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>casualkit sim: {html.escape(meta.get('game', ''))}</title>
<style>body{{font-family:sans-serif;margin:2em}}table{{border-collapse:collapse}}
td,th{{border:1px solid #ccc;padding:4px 8px;text-align:right}}img{{max-width:100%}}</style></head>
<body><h1>Balance report</h1>
<p>{html.escape(meta.get('game', ''))} — bot {html.escape(meta.get('bot', ''))}, {meta.get('runs', 0)} runs a level,
seeds {meta.get('firstSeed', 1)}…, {meta.get('seconds', 0)} s of game time each.</p>
<table><tr><th>level</th><th>runs</th><th>won/played</th><th>win rate</th><th>95 % Wilson</th>
<th>duration s: median (p10 – p90)</th><th>score median</th><th>coins mean</th><th>deaths mean</th>
<th>continues mean</th><th>failed</th></tr>
{''.join(rows)}</table>
<h2>Failed playthroughs</h2><ul>{failures or '<li>none</li>'}</ul>
{images}
</body></html>
"""
    with open(os.path.join(out_dir, "report.html"), "w", encoding="utf-8") as f:
        f.write(page)
    return summary
