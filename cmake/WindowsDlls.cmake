# SPDX-License-Identifier: GPL-3.0-or-later
# Copies into DESTINATION the DLLs from DLL_DIR that the programs and libraries in FILES load,
# and those that these load in turn, as objdump reads their imports. Windows' own DLLs are not
# in DLL_DIR and stay Windows'. (CMake's file(GET_RUNTIME_DEPENDENCIES) writes the names in
# lower case and so misses Qt6Core.dll on a system whose file names keep their case.)
#   cmake -DOBJDUMP=... -DDLL_DIR=... -DDESTINATION=... "-DFILES=a.exe;b.dll" -P WindowsDlls.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB available RELATIVE "${DLL_DIR}" "${DLL_DIR}/*.dll")
set(pending ${FILES})
set(copied)
while(pending)
  list(POP_FRONT pending file)
  execute_process(COMMAND "${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE imports COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" names "${imports}")
  foreach(name IN LISTS names)
    string(REPLACE "DLL Name: " "" name "${name}")
    string(TOLOWER "${name}" lower)
    foreach(candidate IN LISTS available)
      string(TOLOWER "${candidate}" candidate_lower)
      if(candidate_lower STREQUAL lower AND NOT candidate IN_LIST copied)
        list(APPEND copied "${candidate}")
        list(APPEND pending "${DLL_DIR}/${candidate}")
        file(INSTALL "${DLL_DIR}/${candidate}" DESTINATION "${DESTINATION}")
      endif()
    endforeach()
  endforeach()
endwhile()
