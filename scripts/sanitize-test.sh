#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and its tests with clang++, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ and runs the whole suite there, GUI tests included, without a display.
# Any report fails the test it came from: undefined behaviour and a bad memory access halt the
# program, a leak fails it at its end. Arguments go to ctest (for example -R '^ui_');
# BOLLENSPIND_JOBS sets how many jobs build and test at once (all cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-sanitize
"$root/scripts/setup.sh" --tests

# The build runs the tests too, to list their cases.
export QT_QPA_PLATFORM=offscreen
# No strict_string_checks: it takes the X keyboard library's bounded strndup on an unterminated
# buffer for an overflow, and the program would stop before its window opens on a real display.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -g" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DBOLLENSPIND_TESTS=ON -DBOLLENSPIND_BENCHMARKS=OFF -DBOLLENSPIND_PICTURES=ON >/dev/null
cmake --build "$build" -j "${BOLLENSPIND_JOBS:-$(nproc)}"

cd "$build"
# The slow references run only when asked for (-C slow -L slow).
[[ " $* " == *" slow "* ]] || set -- -LE slow "$@"
ctest --output-on-failure -j "${BOLLENSPIND_JOBS:-$(nproc)}" "$@"
