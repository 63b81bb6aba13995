# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit ARM (Debian arm64) on an amd64 Debian machine with the arm64
# architecture added: the compilers of crossbuild-essential-arm64, the arm64 libraries where
# Debian's multiarch puts them, and Qt's code generators (moc, rcc, uic) from the amd64
# qt6-base-dev-tools, which the arm64 Qt's CMake files already name at /usr/lib/qt6/libexec.
# ctest and gtest_discover_tests run the arm64 programs through qemu (scripts/cross-test.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries, headers and CMake packages come from the arm64 side of the one root; programs
# run during the build (moc, rcc, the host's tools) from the machine itself.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The emulator runs each program with the root's own arm64 loader and libraries (libc6:arm64).
# Not with -L /usr/aarch64-linux-gnu: that loads the cross toolchain's loader beside the arm64
# libc, and Qt hangs in pthread_create.
find_program(BOLLENSPIND_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BOLLENSPIND_QEMU_AARCH64})
