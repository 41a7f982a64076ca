# SPDX-License-Identifier: MIT
#
# Finding what the checks, the fuzzers and the benchmarks need. Which Debian
# package holds what comes from tests/packages.txt, the same list that
# tests/prepare.sh installs from.
#
# A check whose tool is missing is still registered, and reports itself as
# skipped; a part that an option asked for (the fuzzers, the benchmarks)
# cannot do without its tools. listmenu_report_missing, at the end of the
# configure, names every missing tool at once: as a warning, or as an error
# when a part needs one or LISTMENU_REQUIRE_TEST_TOOLS is on, as it is in the
# presets and CI, so that a green run there means that every check ran.
include_guard(GLOBAL)

# The Debian package whose row in tests/packages.txt shows `thing`, a program
# or a <header>.
function(listmenu_package_of thing out)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/packages.txt" rows REGEX "^[^#]")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(GET fields 0 package)
    list(GET fields 2 shows)
    string(REPLACE "," ";" shows "${shows}")
    if(thing IN_LIST shows)
      set(${out} "${package}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "tests/packages.txt has no row that shows ${thing}")
endfunction()

# Records that `thing` (the name of a program, package or <header>) was not
# found, under `row`, its row in tests/packages.txt. `mode` CHECKS says that
# `needer` names the checks that are skipped without it; FOR, that `needer`
# is the option whose part cannot be built. Sets `reason` to the line that a
# skipped check reports.
function(listmenu_missing thing row mode needer reason)
  listmenu_package_of("${row}" package)
  set(missing "${thing} (Debian package ${package})")
  if(mode STREQUAL "CHECKS")
    set_property(GLOBAL APPEND PROPERTY LISTMENU_SKIPPED "${missing}: ${needer}")
  else()
    set_property(GLOBAL APPEND PROPERTY LISTMENU_NEEDED "${missing}: for -D${needer}=ON")
  endif()
  set(${reason} "${thing} not found: install the Debian package ${package}" PARENT_SCOPE)
endfunction()

# listmenu_find_program(<variable> <name> CHECKS <checks> | FOR <option>)
# Sets <variable> to the program's absolute path, or, when it is not found,
# to the reason that the checks which need it are skipped with: a line that
# never starts with "/" (tests/tools.h).
function(listmenu_find_program variable name mode needer)
  find_program(${variable} ${name})
  if(NOT ${variable})
    listmenu_missing(${name} ${name} ${mode} "${needer}" reason)
    set(${variable} "${reason}" PARENT_SCOPE)
  endif()
endfunction()

# listmenu_find_package(<name> <header> CHECKS <checks> | FOR <option>)
# find_package(<name>); <header> names the row of the Debian package that
# installs the CMake package. When it is not found, <name>_MISSING is the
# reason that the checks which need it are skipped with. A macro, so that
# the package's variables reach the caller.
macro(listmenu_find_package name header mode needer)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    listmenu_missing(${name} "${header}" ${mode} "${needer}" ${name}_MISSING)
  endif()
endmacro()

# A <header> that the C++ compiler must find for the part that `option`
# asked for.
function(listmenu_require_header header option)
  string(REGEX REPLACE "^<(.*)>$" "\\1" path "${header}")
  string(MAKE_C_IDENTIFIER "LISTMENU_HAVE_${path}" found)
  include(CheckIncludeFileCXX)
  check_include_file_cxx("${path}" ${found})
  if(NOT ${found})
    listmenu_missing("${header}" "${header}" FOR ${option} reason)
  endif()
endfunction()

# A check that cannot run here: ctest lists it as skipped, and `reason` is
# what it prints.
function(listmenu_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION " not found: ")
endfunction()

# add_test(NAME <name> COMMAND <tool> <arguments>...), where <tool> is what
# listmenu_find_program set; a tool that was not found makes it a skipped
# check.
function(listmenu_tool_test name tool)
  if(IS_ABSOLUTE "${tool}")
    add_test(NAME ${name} COMMAND ${tool} ${ARGN})
  else()
    listmenu_skipped_test(${name} "${tool}")
  endif()
endfunction()

# Names every missing tool at once, at the end of the configure. ctest
# repeats the list of skipped checks after every run, from CTestCustom.cmake,
# since it shows no skipped test's output of its own.
function(listmenu_report_missing)
  get_property(skipped GLOBAL PROPERTY LISTMENU_SKIPPED)
  get_property(needed GLOBAL PROPERTY LISTMENU_NEEDED)
  set(custom "${PROJECT_BINARY_DIR}/CTestCustom.cmake")
  set(report "${PROJECT_BINARY_DIR}/skipped-checks.txt")
  file(REMOVE "${custom}" "${report}")
  # Each listed line is indented, which keeps CMake from wrapping it.
  set(advice " ./tests/prepare.sh [PRESET...] installs what a preset needs (tests/packages.txt)")
  if(needed)
    string(APPEND advice "; an option named can be turned OFF")
  endif()
  if(LISTMENU_REQUIRE_TEST_TOOLS AND skipped)
    list(APPEND needed ${skipped})
    set(skipped "")
    string(APPEND advice "; -DLISTMENU_REQUIRE_TEST_TOOLS=OFF skips the checks instead")
  endif()
  if(needed)
    list(JOIN needed "\n   " needed)
    message(FATAL_ERROR " Missing, with what needs each:\n   ${needed}\n${advice}.")
  endif()
  if(skipped)
    list(JOIN skipped "\n   " skipped)
    string(CONCAT text " Checks skipped for want of a tool, with the checks that need each:\n"
      "   ${skipped}\n ./tests/prepare.sh installs them all.")
    message(WARNING "${text}")
    file(WRITE "${report}" "${text}\n")
    file(WRITE "${custom}" "set(CTEST_CUSTOM_POST_TEST [[\"${CMAKE_COMMAND}\" -E cat \"${report}\"]])\n")
  endif()
endfunction()
