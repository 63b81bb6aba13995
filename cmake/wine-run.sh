#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine, as ctest and the tests' discovery run them in the Windows
# cross build (the emulator of cmake/x86_64-w64-mingw32.cmake):
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The program loads its DLLs from PREFIX/bin. Wine keeps every variable whose name begins with
# QT_ from Windows programs, so that a Linux Qt's settings cannot mislead a Windows Qt; the
# tests' own (QT_QPA_PLATFORM=offscreen, the scale factors) pass renamed, and the launcher in
# PREFIX/bin (cmake/wine-qt-environment.c) names them back before it starts the program.
set -e
prefix=$1
program=$2
shift 2
WINEPATH="Z:$(printf '%s' "$prefix/bin" | tr / '\\')"
export WINEPATH WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export BOLLENSPIND_WINE_$name=\"\$$name\""
done
case $program in /*) program=Z:$program ;; esac
exec wine "$prefix/bin/wine-qt-environment.exe" "$program" "$@"
