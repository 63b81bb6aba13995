#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Key -> last repaint in the window "Prüfplan", on a virtual X server.

  dbus-run-session -- keystroke_latency.py PROGRAM [--keys 30] [--gap 0.4] [--lot N]

Starts Xvfb and PROGRAM with BOLLENSPIND_PAINT_LOG set (each chart's repaint and each change of
a field then write their moment on the steady clock to stderr), opens the plan window from page 3 by keyboard, types n = 10^6 and
c = 10^4 (with --lot, also the lot N, which adds the hypergeometric comparison and the AOQ and
ATI curves), turns on "Andere Modelle zum Vergleich", and then sends keys to the c field that toggle
c between 10^4 and 10^5 ("0" at the end, then BackSpace), one every --gap seconds. For each key:
the time from just before xdotool sends it to the last chart repaint before the next key, and
the program's own part of it: from the field's change (the log's "edit") to that repaint.
Prints the median, the 99th percentile and the maximum, and the load average. Exits 77 when Xvfb
or xdotool are missing. Not a test: the figures depend on the machine.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ui"))
from orca_walk import SPLASH_SECONDS, Desktop  # noqa: E402

SETTLE_SECONDS = 3  # after the setup's typing, before the first measured key


def moments(log_path, moment):
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return [int(line.split()[2]) for line in log if line.startswith(moment + " ")]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def measure(program, keys, gap, lot):
    with Desktop(program) as desktop:
        desktop.start_x()
        log_path = os.path.join(desktop.folder, "paint.log")
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", BOLLENSPIND_PAINT_LOG="1")
        with open(log_path, "w") as log:
            desktop.processes.append(subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                                      stdout=subprocess.DEVNULL, stderr=log))
        main = desktop.wait_for(lambda: desktop.xdotool("search", "--name", "Simulationsprogramm zum Bollenspind"),
                                SPLASH_SECONDS, "the main window")
        desktop.xdotool("windowfocus", "--sync", main.split()[0])
        desktop.press(["ctrl+Tab", "ctrl+Next", "alt+k"])
        plan = desktop.wait_for(lambda: desktop.xdotool("search", "--name", "Prüfplan"), 10, "the plan window")
        desktop.xdotool("windowfocus", "--sync", plan.split()[0])
        if lot:
            desktop.press(["alt+l", "ctrl+a", "type:" + lot])
        desktop.press(["alt+u", "ctrl+a", "type:1000000", "alt+z", "ctrl+a", "type:10000", "alt+v", "alt+z", "End"])
        time.sleep(SETTLE_SECONDS)
        sent = []
        for i in range(keys):
            sent.append(time.monotonic_ns())
            desktop.xdotool("key", "0" if i % 2 == 0 else "BackSpace")
            time.sleep(gap)
        time.sleep(gap)
        painted = moments(log_path, "paint")
        edited = moments(log_path, "edit")
    latencies, own = [], []
    for i, start in enumerate(sent):
        end = sent[i + 1] if i + 1 < len(sent) else float("inf")
        after = [t for t in painted if start <= t < end]
        if after:
            latencies.append((max(after) - start) / 1e6)
            arrived = [t for t in edited if start <= t < end]
            if arrived:
                own.append((max(after) - min(arrived)) / 1e6)
    return latencies, own


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--keys", type=int, default=30)
    parser.add_argument("--gap", type=float, default=0.4)
    parser.add_argument("--lot", default="")
    args = parser.parse_args()
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("Xvfb or xdotool missing")
        return 77
    latencies, own = measure(os.path.abspath(args.program), args.keys, args.gap, args.lot)
    if len(latencies) < args.keys:
        print("only %d of %d keys were followed by a repaint" % (len(latencies), args.keys))
        if not latencies:
            return 1
    print("keys %d  median %.1f ms  p99 %.1f ms  max %.1f ms  over 30 ms: %d" %
          (len(latencies), statistics.median(latencies), percentile(latencies, 0.99), max(latencies),
           sum(1 for x in latencies if x > 30)))
    if own:
        print("the program's own part, field changed -> last repaint: median %.1f ms  p99 %.1f ms  max %.1f ms" %
              (statistics.median(own), percentile(own, 0.99), max(own)))
    print("load average %.2f %.2f %.2f" % os.getloadavg())
    return 0


if __name__ == "__main__":
    sys.exit(main())
