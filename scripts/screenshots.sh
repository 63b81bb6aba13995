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
shots="$root/build/tests/ui/ui_screenshots"
# The main window and its dialogs on the offscreen platform's own screen.
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale "$shots" "$root/docs"
# The window "Prüfplan" opens at its full size on a laptop's 1366 x 768; the program then grows
# it until nothing in it scrolls.
screen=$(mktemp --suffix=.json)
trap 'rm -f "$screen"' EXIT
awk -v s="$scale" 'BEGIN { printf "{\"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d, \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}\n", 1366 * s, 768 * s }' >"$screen"
QT_QPA_PLATFORM=offscreen:configfile=$screen QT_SCALE_FACTOR=$scale "$shots" "$root/docs" --plan-window
