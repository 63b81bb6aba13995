#!/usr/bin/env bash
# Renders every window and page of the program into docs/*.png, without a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" --tests ui_screenshots
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$root/build/tests/ui/ui_screenshots" "$root/docs"
