#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing; does nothing when all are there.
#   setup.sh          what building and running the program needs
#   setup.sh --tests    that, and what the tests, the benchmarks, the fuzzer, the checks of
#                       the desktop files and the screen reader's walk (Orca on Xvfb) add
#   setup.sh --package  that, and the Debian packaging tools (scripts/package.sh)
# The names are the same on Debian 12 and 13; none is tied to one release's version.
set -euo pipefail

program_packages=(
  build-essential cmake
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n qt6-wayland
  libboost-math-dev libjpeg-dev
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev
  clang libclang-rt-dev
  fontconfig fonts-dejavu-core
  desktop-file-utils appstream groff-base
  orca xvfb xdotool at-spi2-core dbus-daemon
)
package_packages=(debhelper dpkg-dev lintian)

packages=("${program_packages[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  --package) packages+=("${test_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: $0 [--tests | --package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
