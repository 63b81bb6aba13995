#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program, the tests and the benchmarks for 64-bit Windows into build-windows/,
# and the Windows tree (the program with Qt's and MinGW's DLLs, Qt's plugins and Qt's German
# translations) into build-windows/install/.
#   windows-build.sh            all of it
#   windows-build.sh --libraries    only Qt and the libraries (the slow part, done once)
# Qt (Core, Gui, Widgets, PrintSupport, Svg, Test; the windows and offscreen platform plugins;
# the image formats) and libjpeg-turbo, GoogleTest and Google Benchmark are built from Debian's
# source packages, once, into ~/.cache/bollenspind/qt-mingw-<Qt version>.
#
# It runs on Debian 13 (its Qt 6.8, MinGW-w64 12 and Wine 10). On Debian 12 it runs inside a
# Debian 13 root kept at ~/.cache/bollenspind/debian13-root, with this checkout and the cache
# mounted at the same paths: Debian 12's mirror no longer serves the source of its Qt SVG 6.4,
# and a cross build of Debian 13's Qt 6.8 needs this machine's own Qt tools of that version.
# BOLLENSPIND_JOBS sets how many jobs build at once (all cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${BOLLENSPIND_CACHE:-$HOME/.cache/bollenspind}
jobs=${BOLLENSPIND_JOBS:-$(nproc)}
# shellcheck source=scripts/windows-env.sh
source "$root/scripts/windows-env.sh"

only_libraries=
case "${1:-}" in
  "") ;;
  --libraries) only_libraries=1 ;;
  *) sed -n '3,8p' "$0" >&2; exit 2 ;;
esac

if ! OnWindowsBuildSystem; then
  EnterWindowsBuildRoot "$0" "$@"
  exit 0
fi

"$root/scripts/setup.sh" --cross windows
qt_version=$(dpkg-query -W -f='${source:Upstream-Version}' qt6-base-dev-tools)
qt_version=${qt_version%%+*}
prefix=$cache/qt-mingw-$qt_version
sources=$cache/sources
toolchain=$root/cmake/x86_64-w64-mingw32.cmake
export BOLLENSPIND_WINDOWS_PREFIX=$prefix

# Unpacks Debian's source package of NAME (the version that matches this system) into
# $sources/NAME and prints that folder. Where the mirror has the upstream tarball but no longer
# Debian's own files, the tarball alone is taken, checked against the signed source index.
DebianSource() {
  local name=$1 dir=$sources/$1
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir" "$sources/$name.download" && mkdir -p "$sources/$name.download"
    (
      cd "$sources/$name.download"
      if ! apt-get source --download-only "$name" >/dev/null 2>&1; then
        apt-get source --print-uris "$name" | grep -E "\.orig\.tar\.[a-z]+'" |
          while read -r uri file _size hash; do
            /usr/lib/apt/apt-helper download-file "${uri//\'/}" "$file" "$hash" >/dev/null
          done
      fi
    )
    mkdir -p "$dir"
    tar -C "$dir" --strip-components=1 -xf "$(ls "$sources/$name.download"/*.orig.tar.*)"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix, once.
BuildOnce() {
  local name=$1 src=$2
  shift 2
  [[ -f "$prefix/.built-$name" ]] && return 0
  echo "Building $name for Windows into $prefix (log: $cache/build-$name.log)"
  local start=$SECONDS
  # A build stopped half-way goes on where it stopped.
  {
    cmake -S "$src" -B "$cache/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
      cmake --build "$cache/build-$name" -j "$jobs" && cmake --install "$cache/build-$name"
  } >"$cache/build-$name.log" 2>&1 || { tail -30 "$cache/build-$name.log" >&2; return 1; }
  rm -rf "$cache/build-$name"
  touch "$prefix/.built-$name"
  echo "Built $name in $((SECONDS - start)) s"
}

BuildLibraries() {
  mkdir -p "$prefix" "$sources"
  local qtbase
  qtbase=$(DebianSource qt6-base)
  # The tablet interface's headers, which Debian's repacked source leaves out: Wine's own,
  # from Debian's libwine-dev (LGPL-2.1-or-later), behind the two macros they take from Wine's
  # Windows headers and the one of Wacom's that Qt's tablet code uses.
  local wintab=$qtbase/src/3rdparty/wintab
  mkdir -p "$wintab"
  cp /usr/include/wine/wine/windows/wintab.h "$wintab/wine_wintab.h"
  cp /usr/include/wine/wine/windows/pktdef.h "$wintab/"
  cat >"$wintab/wintab.h" <<'WINTAB'
/* Wintab for Qt's tablet support, built with MinGW-w64: Wine's wintab.h (Debian's libwine-dev,
   LGPL-2.1-or-later) with what it takes from Wine's own headers; API is the calling convention
   of the published Wintab interface. Written by scripts/windows-build.sh. */
#include <windows.h>
#ifndef WINELIB_NAME_AW
#define WINELIB_NAME_AW(name) name##W
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine_wintab.h"
WINTAB
  BuildOnce qtbase "$qtbase" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_direct2d=ON -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_freetype=ON
  BuildOnce qtsvg "$(DebianSource qt6-svg)" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_GENERATE_SBOM=OFF -DCMAKE_PREFIX_PATH="$prefix"
  BuildOnce libjpeg-turbo "$(DebianSource libjpeg-turbo)" -DWITH_SIMD=OFF -DENABLE_STATIC=OFF \
    -DWITH_TURBOJPEG=OFF
  BuildOnce googletest /usr/src/googletest -Dgtest_disable_pthreads=OFF
  BuildOnce benchmark "$(DebianSource benchmark)" -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF

  # MinGW's runtime beside Qt's DLLs, which load it too, and Qt's German texts where Qt looks for
  # them: one folder that the tests under Wine and the Windows tree take everything from.
  local dll
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$prefix/bin/"
  done
  # The launcher through which the tests' Qt settings reach the programs under Wine.
  x86_64-w64-mingw32-gcc-posix -O2 -municode -Wall -o "$prefix/bin/wine-qt-environment.exe" \
    "$root/cmake/wine-qt-environment.c"
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_de.qm "$prefix/translations/"
  # Boost's headers (Debian's libboost-math-dev) serve every platform; a package file in the
  # prefix names them, as Debian's does on Linux.
  local boost_version
  boost_version=$(dpkg-query -W -f='${source:Upstream-Version}' libboost-math-dev)
  mkdir -p "$prefix/include" "$prefix/lib/cmake/Boost"
  ln -sfn /usr/include/boost "$prefix/include/boost"
  cat >"$prefix/lib/cmake/Boost/BoostConfig.cmake" <<BOOST
# Boost's header-only libraries, from the building machine's /usr/include/boost.
if(NOT TARGET Boost::headers)
  add_library(Boost::headers INTERFACE IMPORTED)
  set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
BOOST
  cat >"$prefix/lib/cmake/Boost/BoostConfigVersion.cmake" <<BOOST
set(PACKAGE_VERSION ${boost_version%%[-+]*})
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
BOOST
}

BuildLibraries
[[ -n "$only_libraries" ]] && exit 0

build=$root/build-windows
# Wine's own settings for this tree, made once, before the first program runs (the tests are
# discovered by running them during the build).
UseWine "$build" "$prefix"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "Making Wine's settings in $WINEPREFIX"
  mkdir -p "$build" && wineboot --init >/dev/null 2>&1 && wineserver --wait
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DBOLLENSPIND_WINDOWS_PREFIX="$prefix" -DBOLLENSPIND_TESTS=ON -DBOLLENSPIND_BENCHMARKS=ON -DBOLLENSPIND_PICTURES=ON >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$build/install"
cmake --install "$build" --prefix "$build/install" >/dev/null
echo "The Windows tree is in $build/install ($(du -sh "$build/install" | cut -f1))"
