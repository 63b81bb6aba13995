#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command for a fresh machine: install, build, start the program. What the package tools
# and the compiler say goes into build/start.log; the terminal gets a line per step and, on a
# failure, the log's end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log="$root/build/start.log"
mkdir -p "$root/build"
: >"$log"

step() {
  local what=$1
  shift
  printf '%s ... ' "$what"
  if "$@" >>"$log" 2>&1; then
    echo done
  else
    echo "failed; the end of $log:"
    tail -n 30 "$log" >&2
    exit 1
  fi
}

step "Installing the packages it needs (sudo may ask for a password)" "$root/scripts/setup.sh"
step "Building (a few minutes the first time)" "$root/scripts/build.sh"
echo "Starting Bollenspind: build/bollenspind"
exec "$root/build/bollenspind"
