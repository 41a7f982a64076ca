# SPDX-License-Identifier: MIT
#
# cmake -DDATABASE=<compile_commands.json> -DFILE=<source> -DCONFIG=<config>
#       -DCHECK=stack_protector|fortified|optimised [-DLEVEL=<level>] -P hardening.cmake
# Whether the unit FILE, as the build compiles it in CONFIG, gets CHECK: its
# command from the compile database is run again as a preprocessor that
# lists the macros it defines, so that the compiler itself says what its
# options come to, in whatever order and spelling they were given
# (-Wp,-D_FORTIFY_SOURCE=3, an -U before a -D). Fortified means at level
# LEVEL, or 2 or more; a stack protector, at LEVEL STRONG or ALL, or at
# either. A Debug build does not optimise and so is not fortified, and
# those two checks are skipped there.
cmake_minimum_required(VERSION 3.25)
if(CONFIG STREQUAL "Debug" AND NOT CHECK STREQUAL "stack_protector")
  message("[  SKIPPED ] a Debug build does not optimise, and so is not fortified")
  return()
endif()
set(wanted_stack_protector "#define __SSP_(STRONG|ALL)__ ")  # -fstack-protector-strong or -all
set(wanted_fortified "#define _FORTIFY_SOURCE [2-9]")
if(LEVEL)
  set(wanted_stack_protector "#define __SSP_${LEVEL}__ ")
  set(wanted_fortified "#define _FORTIFY_SOURCE ${LEVEL}\n")
endif()
set(wanted_optimised "#define __OPTIMIZE__ ")
if(NOT DEFINED wanted_${CHECK})
  message(FATAL_ERROR "no check named ${CHECK}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/compile_command.cmake")
listmenu_compile_flags("${DATABASE}" "${FILE}" "${CONFIG}" arguments directory)
execute_process(COMMAND ${arguments} "${FILE}" -dM -E WORKING_DIRECTORY "${directory}"
  OUTPUT_VARIABLE macros RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the command that compiles ${FILE} failed as a preprocessor: ${failed}")
endif()
if(NOT macros MATCHES "${wanted_${CHECK}}")
  string(REGEX MATCHALL "#define (_FORTIFY_SOURCE|__SSP[A-Z_]*__|__OPTIMIZE[A-Z_]*__) [^\n]*"
    said "${macros}")
  list(JOIN said "\n  " said)
  message(FATAL_ERROR "${FILE} in ${CONFIG} has no ${wanted_${CHECK}} but\n  ${said}")
endif()
