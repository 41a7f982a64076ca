# SPDX-License-Identifier: MIT
#
# cmake -DDATABASE=<compile_commands.json> -DFILE=<source> -DCONFIG=<config>
#       -DCHECK=stack_protector|fortified|optimised [-DLEVEL=<level>] -P hardening.cmake
# Whether the unit FILE, as the build compiles it in CONFIG, gets CHECK: its
# command from the compile database is run again as a preprocessor that
# lists the macros it defines, so that the compiler itself says what its
# options come to, in whatever spelling they were given.
#
# What is wanted is the project's default, unless the command's own flags
# choose otherwise, as a packager's or a build type's do, the last one of a
# kind standing: a stack protector at STRONG or ALL, or the one that the
# last -f[no-]stack-protector* names; checked calls at level 2 or more, or
# the level that the last -D_FORTIFY_SOURCE names; optimisation. A build
# whose flags choose no optimisation (-O0, or no -O at all, as a Debug
# build's) skips the optimised check and the fortified one, since glibc
# checks calls only in an optimised build, and one whose flags turn a
# hardening off skips its check, with that choice as the reason. LEVEL
# is the level wanted, whatever the flags say.
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK MATCHES "^(stack_protector|fortified|optimised)$")
  message(FATAL_ERROR "no check named ${CHECK}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/compile_command.cmake")
listmenu_compile_flags("${DATABASE}" "${FILE}" "${CONFIG}" arguments directory)
set(optimisation "")
set(fortify "")
set(protector "")
foreach(argument IN LISTS arguments)
  # -Wp, passes a comma-separated list of options to the preprocessor.
  string(REGEX REPLACE "^-Wp," "" options "${argument}")
  if(NOT options STREQUAL argument)
    string(REPLACE "," ";" options "${options}")
  endif()
  foreach(option IN LISTS options)
    if(option MATCHES "^-O")
      set(optimisation "${option}")
    elseif(option MATCHES "^-[DU]_FORTIFY_SOURCE(=|$)")
      set(fortify "${option}")
    elseif(option MATCHES "^-f(no-)?stack-protector")
      set(protector "${option}")
    endif()
  endforeach()
endforeach()

set(skip "")
if(CHECK MATCHES "^(optimised|fortified)$" AND optimisation MATCHES "^(-O0)?$")
  set(skip "the build's flags choose no optimisation (${optimisation})")
  if(NOT optimisation)
    set(skip "the build's flags name no optimisation level")
  endif()
elseif(CHECK STREQUAL "fortified" AND fortify MATCHES "^(-U.*|-D_FORTIFY_SOURCE=0)$")
  set(skip "the build's flags turn the checked calls off (${fortify})")
elseif(CHECK STREQUAL "stack_protector" AND protector STREQUAL "-fno-stack-protector")
  set(skip "the build's flags turn the stack protector off (${protector})")
endif()
if(skip)
  message("[  SKIPPED ] ${skip}")
  return()
endif()

set(wanted_optimised "#define __OPTIMIZE__ ")
set(wanted_stack_protector "#define __SSP_(STRONG|ALL)__ ")
if(LEVEL)
  set(wanted_stack_protector "#define __SSP_${LEVEL}__ ")
elseif(protector MATCHES "^-fstack-protector-?(.*)$")
  string(TOUPPER "_${CMAKE_MATCH_1}" level)
  string(REGEX REPLACE "^_$" "" level "${level}")
  set(wanted_stack_protector "#define __SSP${level}__ ")
endif()
set(wanted_fortified "#define _FORTIFY_SOURCE [2-9]")
if(LEVEL)
  set(wanted_fortified "#define _FORTIFY_SOURCE ${LEVEL}\n")
elseif(fortify MATCHES "^-D_FORTIFY_SOURCE(=(.*))?$")
  set(level 1)
  if(CMAKE_MATCH_1)
    set(level "${CMAKE_MATCH_2}")
  endif()
  set(wanted_fortified "#define _FORTIFY_SOURCE ${level}\n")
endif()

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
