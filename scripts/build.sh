#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then configures and builds into ./build.
#   build.sh                   the program alone
#   build.sh --tests [TARGET]  the program, the tests, the benchmarks and the picture generator
#                              (only TARGET, when one is named)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ "${1:-}" == --tests ]]; then
  "$root/scripts/setup.sh" --tests
  developer=ON
  target=(${2:+--target "$2"})
else
  "$root/scripts/setup.sh"
  developer=OFF
  target=()
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release \
  -DBOLLENSPIND_TESTS=$developer -DBOLLENSPIND_BENCHMARKS=$developer -DBOLLENSPIND_PICTURES=$developer >/dev/null
cmake --build "$root/build" -j "$(nproc)" "${target[@]}"
