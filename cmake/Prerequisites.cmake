# SPDX-License-Identifier: MIT
#
# Finding what the checks, the fuzzers and the benchmarks need, and
# registering the checks whose tool is missing as disabled. Which Debian package holds what
# comes from tests/packages.txt, the same list that tests/prepare.sh
# installs from.
#
# Each tool goes into FeatureSummary's lists with its Debian package as its
# description and what needs it as its purpose, so that the summary at the
# end of the configure names every missing one at once. A tool of a check
# is OPTIONAL, and REQUIRED when LISTMENU_REQUIRE_TEST_TOOLS is on, as in
# the presets and CI, so that a green run there means that every check ran;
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

# Adds the GoogleTest cases that `filter` selects (patterns joined by ":",
# as --gtest_filter takes them) to those that listmenu_test registers as
# disabled: ctest lists them and reports them as not run.
function(listmenu_not_run filter)
  set_property(GLOBAL APPEND PROPERTY LISTMENU_NOT_RUN "${filter}")
endfunction()

# Records that `thing` (the name of a program, package or <header>) was not
# found, under `row`, its row in tests/packages.txt. `mode` CHECKS says that
# `needer` is the filter of the checks that cannot run without it, which
# are registered as disabled ("*" for every GoogleTest case); FOR, that
# `needer` is the option whose part cannot be built. Sets `reason` to a line
# that says what is missing.
function(listmenu_missing thing row mode needer reason)
  listmenu_package_of("${row}" package)
  if(mode STREQUAL "FOR")
    set(type REQUIRED)
    set(needer "for -D${needer}=ON")
  else()
    listmenu_not_run("${needer}")
    if(needer STREQUAL "*")
      set(needer "every check but lint.*")
    endif()
    string(REPLACE ":" ", " needer "${needer}")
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

# listmenu_find_program(<variable> <name> CHECKS <filter> | FOR <option>)
# Sets <variable> to the program's absolute path, as find_program does;
# when it is not found, the checks that need it are registered as disabled.
function(listmenu_find_program variable name mode needer)
  find_program(${variable} ${name})
  if(${variable})
    set_property(GLOBAL APPEND PROPERTY PACKAGES_FOUND ${name})
  else()
    listmenu_missing(${name} ${name} ${mode} "${needer}" reason)
  endif()
endfunction()

# listmenu_find_package(<name> <header> CHECKS <filter> | FOR <option>)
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

# add_test(NAME <name> COMMAND <tool> <arguments>...), where <tool> is what
# listmenu_find_program set. A tool that was not found leaves the check in
# the list, disabled: ctest reports it as not run, and the configure's
# summary says why.
function(listmenu_tool_test name tool)
  add_test(NAME ${name} COMMAND ${tool} ${ARGN})
  if(NOT IS_ABSOLUTE "${tool}")
    set_tests_properties(${name} PROPERTIES DISABLED TRUE)
  endif()
endfunction()
