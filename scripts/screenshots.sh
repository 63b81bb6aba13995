#!/usr/bin/env bash
# Renders every window and page of the program into docs/*.png, without a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target ui_screenshots -j 8
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$root/build/tests/ui/ui_screenshots" "$root/docs"
