#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the program into build/package/, with the tests run offscreen
# during the build, and checks it: lintian finds no errors, and the package holds exactly what
# cmake --install installs (besides the documentation Debian adds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --package
work=$root/build/package
rm -rf "$work"
mkdir -p "$work/source"
tar -C "$root" --exclude=./.git --exclude='./build*' -c . | tar -C "$work/source" -x
(cd "$work/source" && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -b)

deb=$(echo "$work"/bollenspind_*.deb)
lintian --fail-on error "$work"/bollenspind_*.changes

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
