# SPDX-License-Identifier: MIT
#
# Finding what a part of the build needs, or stopping the configure with one
# line that names the Debian package to install and the option that turns
# that part off. Which package holds what comes from tests/packages.txt, the
# same list that tests/prepare.sh installs from.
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

# Stops the configure: `what` is missing, `thing` names its package's row and
# turning `option` off does without it.
function(listmenu_missing what thing option)
  listmenu_package_of("${thing}" package)
  # The leading blank keeps CMake from wrapping the line.
  message(FATAL_ERROR
    " ${what} not found: install the Debian package ${package}, or configure with -D${option}=OFF")
endfunction()

# find_program(<variable> <name>) for a part that `option` turns off.
function(listmenu_find_program variable name option)
  find_program(${variable} ${name})
  if(NOT ${variable})
    listmenu_missing(${name} ${name} ${option})
  endif()
endfunction()

# find_package(<name>) for a part that `option` turns off; `header` names the
# row of the Debian package that installs the CMake package. A macro, so that
# the package's variables reach the caller.
macro(listmenu_find_package name header option)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    listmenu_missing(${name} "${header}" ${option})
  endif()
endmacro()

# A <header> that the C++ compiler must find, for a part that `option` turns
# off.
function(listmenu_require_header header option)
  string(REGEX REPLACE "^<(.*)>$" "\\1" path "${header}")
  string(MAKE_C_IDENTIFIER "LISTMENU_HAVE_${path}" found)
  include(CheckIncludeFileCXX)
  check_include_file_cxx("${path}" ${found})
  if(NOT ${found})
    listmenu_missing("${header}" "${header}" ${option})
  endif()
endfunction()
