#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program, the tests and the benchmarks for another CPU or system into build-ARCH/ and
# runs the whole test suite there, without a display: for arm64 under qemu, for windows under
# Wine; installs what is missing first (as scripts/setup.sh --cross ARCH). Exits non-zero when the
# build or any test fails; every test has a time limit, so nothing hangs.
#   cross-test.sh arm64 [ctest arguments, for example -R '^calc_']
#   cross-test.sh windows [ctest arguments]   (scripts/windows-build.sh builds; on Debian 12
#                                              both run inside its Debian 13 root)
# BOLLENSPIND_JOBS sets how many jobs build and test at once (all cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  arm64) toolchain=$root/cmake/aarch64-linux-gnu.cmake ;;
  windows) ;;
  *) echo "usage: $0 arm64|windows [ctest arguments]" >&2; exit 2 ;;
esac
arch=$1
shift
build=$root/build-$arch
left_out=()
if [[ "$arch" == windows ]]; then
  # shellcheck source=scripts/windows-env.sh
  source "$root/scripts/windows-env.sh"
  if ! OnWindowsBuildSystem; then
    EnterWindowsBuildRoot "$0" "$arch" "$@"
    exit
  fi
  "$root/scripts/windows-build.sh"
  UseWine "$build" "$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")"
  # One Wine server for the whole run, rather than one started and stopped for each test; one
  # still waiting after a run just before (it refuses a second) serves as well.
  wineserver --persistent=60 || true
  # Wine's own services start with the first program and live as long as the server: started
  # here, they hold no test's output open, which would keep that test waiting for them.
  wineboot </dev/null >/dev/null 2>&1
  # Orca, the drop on Xvfb, the desktop files' validators and the fuzzer are Linux tools: the
  # native suite runs them.
  left_out=(orca xvfb desktop fuzz)
else
  "$root/scripts/setup.sh" --cross "$arch"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBOLLENSPIND_TESTS=ON -DBOLLENSPIND_BENCHMARKS=ON -DBOLLENSPIND_PICTURES=ON >/dev/null
  cmake --build "$build" -j "${BOLLENSPIND_JOBS:-$(nproc)}"
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The slow references run only when asked for (-C slow -L slow).
[[ " $* " == *" slow "* ]] || left_out+=(slow)
[[ ${#left_out[@]} -eq 0 ]] || set -- -LE "$(IFS='|' && echo "${left_out[*]}")" "$@"
# Ten minutes for a test that takes seconds natively: qemu runs it several times slower.
ctest --output-on-failure -j "${BOLLENSPIND_JOBS:-$(nproc)}" --timeout 600 "$@"
