#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every window and page of the program into docs/*.png, without a display.
# With --scale N, as a screen of N device pixels per pixel shows them, into docs/*-Nx.png.
# With --windows, the Windows build under Wine on Xvfb with Qt's windows platform, the main
# window, page 3 after a calculation and the window "Prüfplan" into docs/windows-*.png
# (scripts/windows-screenshots.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ ${1:-} != --windows ]] || exec "$root/scripts/windows-screenshots.sh"
scale=1
if [[ ${1:-} == --scale ]]; then
  scale=${2:?usage: $0 [--scale N]}
fi
"$root/scripts/build.sh" --tests ui_screenshots
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale "$root/build/tests/ui/ui_screenshots" "$root/docs"
