#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows tree (scripts/windows-build.sh) and packs it twice into
# build/package-windows/: the installer Bollenspind-VERSION-Setup.exe (NSIS, windows/Bollenspind.nsi)
# and Bollenspind-VERSION-portable.zip, for computers where nothing may be installed. Both hold
# the licences' texts in Lizenzen.txt, which the installer also shows. Then the installer is
# tried in a fresh Wine prefix (tests/windows/installer_under_wine.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/windows-env.sh
source "$root/scripts/windows-env.sh"
if ! OnWindowsBuildSystem; then
  EnterWindowsBuildRoot "$0" "$@"
  exit
fi
"$root/scripts/windows-build.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-windows/CMakeCache.txt")
work=$root/build/package-windows
name=Bollenspind-$version
rm -rf "$work"
mkdir -p "$work"
cp -a "$root/build-windows/install" "$work/$name"
# Without the debugging symbols, which are most of MinGW's C++ runtime.
find "$work/$name" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The licences: what is whose, then the texts (UTF-8 with its mark, which NSIS reads as such).
{
  printf '\xef\xbb\xbf'
  cat "$root/windows/Lizenzen.txt"
  for text in "$root/COPYING" /usr/share/common-licenses/LGPL-3 "$root/assets/fonts/OFL.txt"; do
    printf '\n\n%s\n\n' "========================================================================"
    cat "$text"
  done
} | sed 's/$/\r/' >"$work/$name/Lizenzen.txt"

# What the installer puts in place, folder by folder, and takes away, deepest folders last.
tree=$work/$name
(
  cd "$tree"
  find . -type d | sort | while read -r dir; do
    rel=${dir#./}
    echo "SetOutPath \"\$INSTDIR${rel:+\\${rel//\//\\}}\""
    find "$dir" -maxdepth 1 -type f | sort | while read -r file; do echo "File \"$tree/${file#./}\""; done
  done >"$work/install.nsh"
  {
    find . -type f | sort | while read -r file; do rel=${file#./}; echo "Delete \"\$INSTDIR\\${rel//\//\\}\""; done
    find . -mindepth 1 -type d | sort -r | while read -r dir; do rel=${dir#./}; echo "RMDir \"\$INSTDIR\\${rel//\//\\}\""; done
  } >"$work/uninstall.nsh"
)
makensis -V2 -DVERSION="$version" -DOUT="$work/$name-Setup.exe" -DICON="$root/build-windows/app-icon.ico" \
  -DLICENCE="$tree/Lizenzen.txt" -DINSTALL="$work/install.nsh" -DUNINSTALL="$work/uninstall.nsh" \
  "$root/windows/Bollenspind.nsi"
(cd "$work" && rm -f "$name-portable.zip" && zip -qr9 "$name-portable.zip" "$name")
ls -l "$work/$name-Setup.exe" "$work/$name-portable.zip" | awk '{print $5, $9}'
"$root/tests/windows/installer_under_wine.sh" "$work/$name-Setup.exe"
