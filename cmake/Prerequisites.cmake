# SPDX-License-Identifier: MIT
#
# Finding what the checks, the fuzzers and the benchmarks need, and the one
# way that a check says it cannot run here: a line that starts
# "[  SKIPPED ]" and gives the reason, which CTest reports as not run
# (Skipped). A GoogleTest case whose tool was not found, or is not looked
# for in this build, skips itself on the tool's empty path (tests/skip.h);
# a test that cannot even start stands in as listmenu_skipped_test. Which
# Debian package holds what comes from tests/packages.txt, the same list
# that tests/prepare.sh installs from.
#
# Each tool goes into FeatureSummary's lists with its Debian package as its
# description and what needs it as its purpose, so that the summary at the
# end of the configure names every missing one at once. A tool of a check
# is OPTIONAL, and REQUIRED when LISTMENU_REQUIRE_TEST_TOOLS is on, as in
# the presets and CI, so that a green run there skipped no check for want
# of a tool;
# a tool of a part that an option asked for (the fuzzers, the benchmarks) is
# always REQUIRED.
include_guard(GLOBAL)
include(FeatureSummary)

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

# The test `name`, which prints "[  SKIPPED ] <reason>" and is reported as
# not run, standing in for a check that cannot run here.
function(listmenu_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "[  SKIPPED ] ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# Records that `thing` (the name of a program, package or <header>) was not
# found, under `row`, its row in tests/packages.txt. `mode` CHECKS says that
# `needer`, in words, is what cannot run without it; FOR, that `needer` is
# the option whose part cannot be built. Sets `reason` to a line that says
# what is missing.
function(listmenu_missing thing row mode needer reason)
  listmenu_package_of("${row}" package)
  if(mode STREQUAL "FOR")
    set(type REQUIRED)
    set(needer "for -D${needer}=ON")
  else()
    if(LISTMENU_REQUIRE_TEST_TOOLS)
      set(type REQUIRED)
    else()
      set(type OPTIONAL)
    endif()
  endif()
  set(line "${thing} not found: install the Debian package ${package}")
  if(NOT PROJECT_IS_TOP_LEVEL)
    # No summary of listmenu's own runs in a parent's configure.
    if(type STREQUAL "REQUIRED")
      message(SEND_ERROR "${line} (${needer})")
    endif()
  else()
    set_property(GLOBAL APPEND PROPERTY PACKAGES_NOT_FOUND "${thing}")
    set_package_properties("${thing}" PROPERTIES
      DESCRIPTION "Debian package ${package}" TYPE ${type} PURPOSE "${needer}")
  endif()
  set(${reason} "${line}" PARENT_SCOPE)
endfunction()

# listmenu_find_program(<variable> <name> CHECKS <what> | FOR <option>)
# Sets <variable> to the program's absolute path, as find_program does;
# when it is not found, <variable>_MISSING to the line that says so.
function(listmenu_find_program variable name mode needer)
  find_program(${variable} ${name})
  if(${variable})
    set_property(GLOBAL APPEND PROPERTY PACKAGES_FOUND ${name})
  else()
    listmenu_missing(${name} ${name} ${mode} "${needer}" reason)
    set(${variable}_MISSING "${reason}" PARENT_SCOPE)
  endif()
endfunction()

# listmenu_find_package(<name> <header> CHECKS <what> | FOR <option>)
# find_package(<name>); <header> names the row of the Debian package that
# installs the CMake package. When it is not found, <name>_MISSING says so.
# A macro, so that the package's variables reach the caller.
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

# add_test(NAME <name> COMMAND <tool> <arguments>...), where <variable>
# names the tool's path, as listmenu_find_program set it. A tool that was
# not found leaves the check in the list, standing in as skipped with the
# line that says what is missing.
function(listmenu_tool_test name variable)
  if(IS_ABSOLUTE "${${variable}}")
    add_test(NAME ${name} COMMAND ${${variable}} ${ARGN})
  else()
    listmenu_skipped_test(${name} "${${variable}_MISSING}")
  endif()
endfunction()
