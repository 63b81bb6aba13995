#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer in a fresh Wine prefix, once for the user alone and once for all users
# (/AllUsers), both silent (/S): afterwards the program, its Start-menu entry and its entry in
# Windows' list of installed programs are there, and the program starts on Xvfb with Qt's windows
# platform, its main window appearing under its caption; after the silent uninstall nothing of it
# is left, no file, no folder, no registry key. Run by scripts/windows-package.sh, inside its
# Debian 13 root on Debian 12.
#   installer_under_wine.sh build/package-windows/Bollenspind-VERSION-Setup.exe
set -euo pipefail
setup=$(realpath "${1:?usage: $0 SETUP.exe}")
caption="Simulationsprogramm zum Bollenspind"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bollenspind'
all_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bollenspind'

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
  wineserver -k 2>/dev/null || true
  [[ -z "${xvfb:-}" ]] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# No menu entries on this machine's desktop, no offer to install .NET or a browser engine.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot --init >/dev/null 2>&1
wineserver --wait
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Everything in the prefix's drive, to compare before and after, but the temporary files (the
# uninstaller runs from a copy there, which Windows removes later) and Windows' own folder.
Files() { (cd "$WINEPREFIX/drive_c" && find . | grep -v -e '^\./users/[^/]*/AppData/Local/Temp' -e '^\./windows' | sort); }

# MODE: "" or /AllUsers; WHERE: the folder it installs into, as Wine sees it.
Check() {
  local mode=$1 program_dir=$2 start_menu=$3 entry=$4
  local before
  before=$(Files)
  wine "$setup" /S $mode || fail "the installer $mode ended with status $?"
  wineserver --wait
  [[ -f "$program_dir/bollenspind.exe" ]] || fail "no bollenspind.exe in $program_dir"
  [[ -f "$program_dir/plugins/platforms/qwindows.dll" ]] || fail "no windows platform plugin in $program_dir"
  [[ -f "$program_dir/translations/qtbase_de.qm" ]] || fail "no German translation of Qt's texts"
  [[ -f "$start_menu/Bollenspind.lnk" ]] || fail "no Start-menu entry in $start_menu"
  wine reg query "$entry" /v UninstallString >/dev/null 2>&1 || fail "no entry $entry"

  # The program starts: its main window appears on the X server (the splash comes first).
  QT_QPA_PLATFORM=windows wine "$program_dir/bollenspind.exe" >/dev/null 2>&1 &
  local program=$! shown=
  for _ in $(seq 240); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"$caption\""; then shown=1 && break; fi
    kill -0 "$program" 2>/dev/null || fail "bollenspind.exe ended before its main window appeared"
    sleep 0.5
  done
  [[ -n "$shown" ]] || fail "no window \"$caption\" within two minutes"
  echo "installed $mode: started, the main window shown"
  wineserver -k
  wait "$program" 2>/dev/null || true

  wine "$program_dir/Deinstallieren.exe" /S || fail "the uninstaller ended with status $?"
  wineserver --wait
  # The uninstaller copies itself away and deletes the folder from there.
  for _ in $(seq 60); do [[ -e "$program_dir" ]] || break; sleep 0.5; done
  [[ ! -e "$program_dir" ]] || fail "$program_dir is still there: $(ls -R "$program_dir")"
  ! wine reg query "$entry" >/dev/null 2>&1 || fail "the entry $entry is still there"
  local left
  left=$(diff <(echo "$before") <(Files)) || fail "left behind in the prefix: $left"
  echo "uninstalled $mode: nothing left"
}

user_dir=$(cd "$WINEPREFIX/drive_c/users" && ls -d ./*/ | grep -v Public | head -1)
user_dir=$WINEPREFIX/drive_c/users/${user_dir#./}
Check "" "$user_dir/AppData/Local/Programs/Bollenspind" \
  "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" "$key"
Check /AllUsers "$WINEPREFIX/drive_c/Program Files/Bollenspind" \
  "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" "$all_key"
echo "2 passed, 0 failed"
