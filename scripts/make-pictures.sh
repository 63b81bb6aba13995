#!/usr/bin/env bash
# Redraws the built-in pictures into assets/ (program picture, icon, button glyph).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target make_pictures -j 8
"$root/build/scripts/pictures/make_pictures" "$root/assets"
