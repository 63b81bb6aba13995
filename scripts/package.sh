#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the program into build/package/, with the tests run offscreen
# during the build, and checks it: lintian finds no errors or warnings, and the package holds exactly what
# cmake --install installs (besides the documentation Debian adds).
#   package.sh               for this machine's architecture
#   package.sh --arch arm64  cross-built for arm64 into build/package-arm64/, without the tests
#                            (scripts/cross-test.sh arm64 runs them under qemu)
#   package.sh --windows     the Windows installer and a portable zip of the same tree into
#                            build/package-windows/ (scripts/windows-package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: $0 [--arch arm64 | --windows]" >&2
  exit 2
}
case "${1:-}" in
  --windows) exec "$root/scripts/windows-package.sh" ;;
  "")
    "$root/scripts/setup.sh" --package
    work=$root/build/package
    build=(dpkg-buildpackage -us -uc -b)
    ;;
  --arch)
    [[ "${2:-}" == arm64 ]] || usage
    "$root/scripts/setup.sh" --cross "$2"
    work=$root/build/package-$2
    export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
    build=(dpkg-buildpackage -us -uc -b -a"$2" -Pnocheck)
    ;;
  *) usage ;;
esac
rm -rf "$work"
mkdir -p "$work/source"
tar -C "$root" --exclude=./.git --exclude='./build*' -c . | tar -C "$work/source" -x
(cd "$work/source" && "${build[@]}")

deb=$(echo "$work"/bollenspind_*.deb)
lintian --fail-on error,warning "$work"/bollenspind_*.changes

installed=$(DESTDIR="$work/tree" cmake --install "$work/source/debian/build" >/dev/null &&
  cd "$work/tree" && find . ! -type d | sort)
# Debian adds the documentation and lintian's overrides.
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' |
  grep -v -e '^\./usr/share/doc/bollenspind/' -e '^\./usr/share/lintian/overrides/bollenspind$' | sed 's/\.gz$//' | sort)
if [[ "$installed" != "$packaged" ]]; then
  echo "The package differs from the cmake --install tree:" >&2
  diff <(echo "$installed") <(echo "$packaged") >&2
  exit 1
fi
echo "Built $deb: the $(wc -l <<< "$installed") files that cmake --install installs"
