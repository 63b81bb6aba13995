#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program, the tests and the benchmarks for another CPU into build-ARCH/ and runs the
# whole test suite under qemu, without a display; installs what is missing first (as
# scripts/setup.sh --cross ARCH). Exits non-zero when the build or any test fails; every test has
# a time limit, so nothing hangs.
#   cross-test.sh arm64 [ctest arguments, for example -R '^calc_']
# BOLLENSPIND_JOBS sets how many jobs build and test at once (all cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  arm64) toolchain=$root/cmake/aarch64-linux-gnu.cmake ;;
  *) echo "usage: $0 arm64 [ctest arguments]" >&2; exit 2 ;;
esac
arch=$1
shift
"$root/scripts/setup.sh" --cross "$arch"
build=$root/build-$arch
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DBOLLENSPIND_TESTS=ON -DBOLLENSPIND_BENCHMARKS=ON -DBOLLENSPIND_PICTURES=ON >/dev/null
cmake --build "$build" -j "${BOLLENSPIND_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The slow references run only when asked for (-C slow -L slow).
[[ " $* " == *" slow "* ]] || set -- -LE slow "$@"
# Ten minutes for a test that takes seconds natively: qemu runs it several times slower.
ctest --output-on-failure -j "${BOLLENSPIND_JOBS:-$(nproc)}" --timeout 600 "$@"
