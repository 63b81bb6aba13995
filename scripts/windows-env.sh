# SPDX-License-Identifier: GPL-3.0-or-later
# Where the Windows build runs: on Debian 13 or later itself, on older Debian inside a Debian 13
# root under the cache, entered by chroot with this checkout and the cache at the same paths.
# Sourced by scripts/windows-build.sh, scripts/cross-test.sh and scripts/package.sh.

windows_root=${BOLLENSPIND_CACHE:-$HOME/.cache/bollenspind}/debian13-root

OnWindowsBuildSystem() {
  local VERSION_ID=0
  # shellcheck disable=SC1091
  source /etc/os-release
  [[ "${VERSION_ID%%.*}" -ge 13 ]]
}

# Mounts DIR of this machine at the same path inside the root, unless it is there already, and
# says so.
MountIntoWindowsRoot() {
  local dir=$1 target=$windows_root$1
  mkdir -p "$target"
  mountpoint -q "$target" && return 0
  mount --bind "$dir" "$target" && echo "$target"
}

# Runs COMMAND... inside the Debian 13 root, making the root first when it is missing (with
# debootstrap, about half a minute).
InWindowsRoot() {
  local as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  if [[ ! -x "$windows_root/usr/bin/apt-get" ]]; then
    command -v debootstrap >/dev/null ||
      "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    echo "Making a Debian 13 root for the Windows build in $windows_root"
    "${as_root[@]}" rm -rf "$windows_root.new"
    "${as_root[@]}" debootstrap --variant=minbase trixie "$windows_root.new" http://deb.debian.org/debian >/dev/null
    "${as_root[@]}" mv "$windows_root.new" "$windows_root"
  fi
  "${as_root[@]}" cp /etc/resolv.conf "$windows_root/etc/resolv.conf"
  local m mounted=() status=0
  for m in /proc /dev /dev/pts /sys /tmp "$root" "$(dirname "$windows_root")"; do
    mounted+=($("${as_root[@]}" bash -c "$(declare -f MountIntoWindowsRoot); windows_root=$windows_root; MountIntoWindowsRoot $m"))
  done
  "${as_root[@]}" chroot "$windows_root" /usr/bin/env -i HOME="$HOME" TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" \
    BOLLENSPIND_JOBS="${BOLLENSPIND_JOBS:-}" BOLLENSPIND_CACHE="${BOLLENSPIND_CACHE:-}" "$@" || status=$?
  # What this call mounted goes again, the innermost first (lazily: a Wine server that lingers
  # keeps its view until it ends), so that removing the cache never
  # reaches into this machine's folders.
  for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do "${as_root[@]}" umount --lazy "${mounted[m]}" || true; done
  return $status
}

# Runs the calling script again inside the root, with its arguments, from the same folder.
EnterWindowsBuildRoot() {
  local script
  script=$(realpath "$1")
  shift
  InWindowsRoot bash -c 'cd "$1" && shift && exec bash "$@"' enter "$PWD" "$script" "$@"
}

# Wine's settings for the Windows tree in BUILD, whose programs load their DLLs from the bin/ of
# PREFIX: messages kept back, no offer to install .NET or a browser engine, no menu entries on
# this machine's desktop. A runtime folder of its own, where Wine's Wayland driver finds no
# display and says nothing (without one it writes an error into every program's output).
UseWine() {
  local build=$1 prefix=$2
  export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export XDG_RUNTIME_DIR=$build/wine-runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  export WINEPATH="Z:${prefix//\//\\}\\bin"
}
