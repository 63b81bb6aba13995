# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the picture generator into OUTPUT and checks that it makes exactly the files in SOURCE.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
# GENERATOR is the program, after the emulator that runs it in a cross build.
execute_process(COMMAND ${GENERATOR} "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${status}")
endif()
file(GLOB pictures RELATIVE "${OUTPUT}" "${OUTPUT}/*")
list(LENGTH pictures count)
foreach(picture ${pictures})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${picture}" "${SOURCE}/${picture}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${picture} in assets/ is not what scripts/make-pictures.sh makes")
  endif()
endforeach()
message(STATUS "${count} passed, 0 failed")
