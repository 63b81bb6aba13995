#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command for a fresh machine: install, build, run every test without a display.
# Arguments go to ctest (for example -R calc_ or -LE fuzz). The slow references and the long
# fuzz run are left out unless asked for with -C slow -L slow.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" --tests
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
# The slow references run only when asked for (-C slow -L slow).
[[ " $* " == *" slow "* ]] || set -- -LE slow "$@"
ctest --output-on-failure -j "$(nproc)" "$@"
