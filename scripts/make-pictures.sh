#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws the built-in pictures into assets/ (program picture, icons, button glyph).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" --tests make_pictures
"$root/build/scripts/pictures/make_pictures" "$root/assets"
