# SPDX-License-Identifier: GPL-3.0-or-later
# Runs TOOL with ARGS; fails when it is missing, fails, or (with QUIET) prints anything.
find_program(found "${TOOL}")
if(NOT found)
  message(FATAL_ERROR "${TOOL} is not installed (Debian package ${PACKAGE})")
endif()
execute_process(COMMAND "${found}" ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${status}")
endif()
if(QUIET AND NOT out STREQUAL "")
  message(FATAL_ERROR "${TOOL} reported the above")
endif()
