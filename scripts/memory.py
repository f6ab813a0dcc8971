#!/usr/bin/env python3
"""Memory over a long headless session: lets the player bot solve LEVELS
levels (default 1000) on a fresh data folder and prints the resident set size
(current and peak, from /proc) every EVERY levels (default 100). Fails when
the peak grows by more than the allowed share (default 5 %) after the first
report, or when the last peak exceeds --max-mb (default 80).

With --session SCRIPT the game is started again on the same data folder
after the levels, runs the script (scripts/memory_session.txt goes through
the main screen's popups, the wheel, the daily puzzle and level select) and
its peak is held to --max-mb as well.

  scripts/memory.py [--game build/release/bin/wordgame] [--levels 1000] [--every 100]
  scripts/memory.py --levels 10 --session scripts/memory_session.txt
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


def status(pid):
    """VmRSS and VmHWM of a process in MB."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0]) / 1024.0
    return values.get("VmRSS", 0.0), values.get("VmHWM", 0.0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "release", "bin", "wordgame"))
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--every", type=int, default=100)
    parser.add_argument("--growth", type=float, default=5.0, help="allowed peak growth in percent")
    parser.add_argument("--max-mb", type=float, default=80.0)
    parser.add_argument("--session", help="a script to run after the levels, on the same data")
    args = parser.parse_args()

    data = tempfile.mkdtemp(prefix="wordgame-memory-")
    env = {k: v for k, v in os.environ.items() if k != "WORDGAME_SERVER_URL"}
    start = time.monotonic()
    game = subprocess.Popen([args.game, "--headless", "--data-dir", data, "--autoplay", str(args.levels)],
                            stdout=subprocess.PIPE, text=True, env=env)
    reports = []
    solved = 0
    rss = peak = 0.0
    for line in game.stdout:
        if line.startswith("autoplay level ") and " solved" in line:
            solved += 1
            rss, peak = status(game.pid)
            if solved % args.every == 0 or solved == 1:
                reports.append((solved, rss, peak))
                print(f"memory: level {solved:5d}: rss {rss:6.1f} MB, peak {peak:6.1f} MB, "
                      f"{time.monotonic() - start:6.0f} s", flush=True)
        elif line.startswith("autoplay level ") or line.startswith("autoplay:"):
            print("memory: " + line.rstrip(), flush=True)
    code = game.wait()
    session_peak = None
    if args.session and code == 0:
        code, session_peak = run_script(args.game, data, args.session, env)
        print(f"memory: scripted session {args.session}: peak {session_peak:.1f} MB, exit status {code}")
    shutil.rmtree(data, ignore_errors=True)
    if solved % args.every != 0 and solved > 1:
        reports.append((solved, rss, peak))
    print(f"memory: {solved} levels solved in {time.monotonic() - start:.0f} s, exit status {code}")
    failed = code != 0 or solved < args.levels
    later = [r for r in reports if r[0] >= args.every]
    if later:
        base = later[0][2]
        growth = (later[-1][2] - base) / base * 100.0
        print(f"memory: peak {base:.1f} MB at level {later[0][0]}, {later[-1][2]:.1f} MB at level "
              f"{later[-1][0]}: {growth:+.1f} % (allowed {args.growth:.0f} %)")
        failed |= growth > args.growth
    if reports:
        print(f"memory: peak over the levels {reports[-1][2]:.1f} MB (allowed {args.max_mb:.0f} MB)")
        failed |= reports[-1][2] > args.max_mb
    if session_peak is not None:
        failed |= session_peak > args.max_mb
    return 1 if failed else 0


def run_script(game_path, data, script, env):
    """Runs a script on the data folder; its exit status and peak RSS in MB."""
    game = subprocess.Popen([game_path, "--headless", "--data-dir", data, "--script", script],
                            stdout=subprocess.DEVNULL, env=env)
    peak = 0.0
    while game.poll() is None:
        try:
            peak = max(peak, status(game.pid)[1])
        except OSError:
            break
        time.sleep(0.05)
    return game.wait(), peak


if __name__ == "__main__":
    sys.exit(main())
