#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's windows as Windows draws them: the screenshot program cross-built for
# Windows runs under Wine on Xvfb with Qt's windows platform (its style, its font engine), and
# three of its pictures go to docs/: the main window, page 3 after a calculation and the
# window "Prüfplan" after a plan search.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/windows-env.sh
source "$root/scripts/windows-env.sh"
if ! OnWindowsBuildSystem; then
  EnterWindowsBuildRoot "$0" "$@"
  exit
fi
"$root/scripts/windows-build.sh"
build=$root/build-windows
out=$(mktemp -d)
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$out"' EXIT
UseWine "$build" "$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")"
# The window "Prüfplan" comes from a run of its own (tests/ui/Screenshots.cpp says why).
for run in "" --plan-window; do
  DISPLAY=$display QT_QPA_PLATFORM=windows wine "$build/tests/ui/ui_screenshots.exe" "$(winepath -w "$out")" $run >/dev/null
done
for shot in page1-binomial:main page3-after-calculation:page3-after-calculation plan-binomial:plan; do
  cp "$out/${shot%%:*}.png" "$root/docs/windows-${shot#*:}.png"
  echo "$root/docs/windows-${shot#*:}.png"
done
