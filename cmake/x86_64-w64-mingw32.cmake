# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with MinGW-w64's GCC (Debian's g++-mingw-w64-x86-64-posix: the
# POSIX thread model, which std::thread and Qt need). Libraries and CMake packages come from the
# MinGW sysroot and from the prefix that scripts/windows-build.sh fills with Qt and the other
# libraries (BOLLENSPIND_WINDOWS_PREFIX); Qt's code generators come from the building machine's
# own Qt of the same version (QT_HOST_PATH). ctest and gtest_discover_tests run the programs
# through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Passed on to try_compile, so that Qt's and our own checks see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BOLLENSPIND_WINDOWS_PREFIX)
if(NOT BOLLENSPIND_WINDOWS_PREFIX)
  set(BOLLENSPIND_WINDOWS_PREFIX "$ENV{BOLLENSPIND_WINDOWS_PREFIX}" CACHE PATH
    "Where scripts/windows-build.sh puts Qt and the libraries built for Windows")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${BOLLENSPIND_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools run on this machine: Debian's qt6-base-dev-tools of the version cross-built.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

# Wine runs the programs, through a script that gives them the prefix's DLLs and the tests' Qt
# settings (cmake/wine-run.sh).
find_program(BOLLENSPIND_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${BOLLENSPIND_WINDOWS_PREFIX})
