#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing; does nothing when all are there.
#   setup.sh          what building and running the program needs
#   setup.sh --tests    that, and what the tests, the benchmarks, the fuzzer, the checks of
#                       the desktop files, the screen reader's walk (Orca on Xvfb) and the drop on Xvfb add
#   setup.sh --package  that, and the Debian packaging tools (scripts/package.sh)
#   setup.sh --cross ARCH   what building the program, the tests and the benchmarks for the
#                       Debian architecture ARCH (arm64) and running them under qemu needs:
#                       ARCH added to dpkg, the cross compilers, qemu, ARCH's libraries, and
#                       this machine's tools and the packaging tools
#   setup.sh --cross windows   what scripts/windows-build.sh needs on Debian 13: MinGW-w64, Wine,
#                       NSIS, this machine's Qt tools of the version it builds for Windows, and
#                       the source lists of the same mirror for Debian's source packages
# The names are the same on Debian 12 and 13; none is tied to one release's version.
set -euo pipefail

# Run on the building machine; for another architecture these stay the machine's own.
program_tools=(build-essential cmake)
# Compiled and linked against; for another architecture, that architecture's.
program_libraries=(qt6-base-dev qt6-svg-dev libgl-dev libboost-math-dev libjpeg-dev)
# What the program uses at run time besides its libraries: the translations, and the Wayland
# platform plugin.
program_runtime=(qt6-translations-l10n qt6-wayland)
test_libraries=(libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev)
fuzz_tools=(clang libclang-rt-dev)
test_tools=(fontconfig fonts-dejavu-core desktop-file-utils appstream groff-base)
# The screen reader's walk and the drop, on a virtual X server; run by the native suite alone.
desktop_tools=(orca xvfb xdotool at-spi2-core dbus-daemon python3-pyatspi python3-gi gir1.2-gtk-3.0)
package_tools=(debhelper dpkg-dev lintian)
# The Windows build: the compilers, Wine to run the tests, NSIS for the installer, the machine's
# own Qt tools (moc, rcc, uic of Qt's cross build), the tablet headers Qt's Windows plugin needs
# (libwine-dev), GoogleTest's source, the Boost headers, Qt's translations, and Xvfb for the
# screenshots and the installer's test with the Windows platform plugin.
windows_tools=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 nsis cmake ninja-build dpkg-dev
  qt6-base-dev qt6-base-dev-tools libwine-dev googletest libboost-math-dev qt6-translations-l10n xz-utils zip
  xvfb xauth x11-utils python3 ca-certificates)

usage() {
  echo "usage: $0 [--tests | --package | --cross arm64 | --cross windows]" >&2
  exit 2
}

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

# Adds the deb-src twin of every deb source of the system, for apt-get source, once.
updated=
AddSourceLists() {
  local list=/etc/apt/sources.list.d/bollenspind-deb-src.list
  [[ -f "$list" ]] && return 0
  echo "Adding the source lists of the same mirrors ($list)"
  {
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' || true
    # deb822 files: one line per URI and suite.
    awk '/^Types:/ {deb = / deb( |$)/} /^URIs:/ {u = $2} /^Suites:/ {s = $0; sub(/^Suites: */, "", s)}
      /^Components:/ {c = $0; sub(/^Components: */, "", c); if (deb) {n = split(s, a, " "); for (i = 1; i <= n; i++) print "deb-src " u " " a[i] " " c}}' \
      /etc/apt/sources.list.d/*.sources 2>/dev/null || true
  } | sort -u | "${as_root[@]}" tee "$list" >/dev/null
  "${as_root[@]}" apt-get update -qq
  updated=1
}

foreign=
packages=("${program_tools[@]}" "${program_libraries[@]}" "${program_runtime[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_libraries[@]}" "${fuzz_tools[@]}" "${test_tools[@]}" "${desktop_tools[@]}") ;;
  --package)
    packages+=("${test_libraries[@]}" "${fuzz_tools[@]}" "${test_tools[@]}" "${desktop_tools[@]}" "${package_tools[@]}")
    ;;
  --cross)
    case "${2:-}" in
      arm64)
        foreign=$2
        packages=(crossbuild-essential-"$foreign" qemu-user-static "${program_tools[@]}" "${program_runtime[@]}"
          "${test_tools[@]}" "${package_tools[@]}")
        for p in "${program_libraries[@]}" "${test_libraries[@]}"; do packages+=("$p:$foreign"); done
        ;;
      windows)
        packages=("${windows_tools[@]}")
        AddSourceLists
        ;;
      *) usage ;;
    esac
    ;;
  *) usage ;;
esac

if [[ -n "$foreign" ]] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
  echo "Adding the Debian architecture $foreign"
  "${as_root[@]}" dpkg --add-architecture "$foreign"
fi

missing=()
for p in "${packages[@]}"; do
  # The machine's own architecture first: with a foreign one added, a name alone matches both.
  status=$(dpkg-query -W -f='${Status}' "$p:$(dpkg --print-architecture)" 2>/dev/null ||
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
[[ -n "$updated" ]] || "${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
