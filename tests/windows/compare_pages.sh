#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's four pages as Linux draws them (the screenshot program on the offscreen
# platform) and as Windows draws them (the same program cross-built, under Wine on Xvfb with Qt's
# windows platform), compared pixel by pixel with ImageMagick's `compare -metric AE`: prints the
# differing pixels per page and leaves both pictures and the difference image (differing pixels
# red) of each page in OUT. Exits non-zero only when a picture could not be made.
#   compare_pages.sh [OUT]     (default build-windows/page-comparison)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build-windows/page-comparison}")
pages=(page1-binomial page2-hypergeometric page3-calculator page4-info)
# shellcheck source=scripts/windows-env.sh
source "$root/scripts/windows-env.sh"

# This machine's own build draws the Linux pictures; on Debian 12 the rest runs in the root.
if [[ "${2:-}" != --windows-part ]]; then
  "$root/scripts/build.sh" --tests ui_screenshots >/dev/null
  rm -rf "$out" && mkdir -p "$out/linux"
  QT_QPA_PLATFORM=offscreen "$root/build/tests/ui/ui_screenshots" "$out/linux" >/dev/null 2>&1
  if ! OnWindowsBuildSystem; then
    EnterWindowsBuildRoot "$0" "$out" --windows-part
    exit
  fi
fi

"$root/scripts/windows-build.sh" >/dev/null
build=$root/build-windows
UseWine "$build" "$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")"
display=:$((300 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
mkdir -p "$out/windows"
DISPLAY=$display QT_QPA_PLATFORM=windows wine "$build/tests/ui/ui_screenshots.exe" "$(winepath -w "$out/windows")" >/dev/null
for page in "${pages[@]}"; do
  linux=$out/linux/$page.png windows=$out/windows/$page.png
  size_linux=$(identify -format %wx%h "$linux") size_windows=$(identify -format %wx%h "$windows")
  if [[ "$size_linux" != "$size_windows" ]]; then
    echo "$page: sizes differ, Linux $size_linux, Windows $size_windows"
    continue
  fi
  # compare says how many pixels differ on its error output, and exits 1 when any do.
  differing=$(compare -metric AE "$linux" "$windows" "$out/$page-difference.png" 2>&1) || true
  echo "$page ($size_linux): $differing of $(( ${size_linux%x*} * ${size_linux#*x} )) pixels differ"
done
