# SPDX-License-Identifier: MIT
#
# What the Debian packages say about themselves beyond their files: the
# copyright file, and the packages a program that links the objects needs.

# Writes to `output` the copyright file in Debian's machine-readable format,
# from what the top level read out of LICENSE: the copyright line's holder
# and the licence's terms, indented as the format has it. The SPDX name
# MIT is Debian's Expat.
function(listmenu_debian_copyright output)
  set(holder "${LISTMENU_COPYRIGHT_HOLDER}")
  string(REPLACE "\n" "\n " terms " ${LISTMENU_LICENCE_TERMS}")
  string(REPLACE "\n \n" "\n .\n" terms "${terms}")
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @PROJECT_NAME@

Files: *
Copyright: @holder@
License: Expat
@terms@
]])
endfunction()

# Sets `var` to the Depends of the development package: the C++ standard
# library's development package that the objects were compiled against,
# read off the library's own _GLIBCXX_RELEASE, which is what linking them
# needs. No compiler package: those have no Multi-Arch field, so naming one
# would keep the package of another architecture from being installed
# beside the native compiler.
function(listmenu_debian_library_depends var)
  set(probe "${PROJECT_BINARY_DIR}/CMakeFiles/listmenu_cxx_library.cpp")
  file(WRITE "${probe}" "#include <cstddef>\nlistmenu_glibcxx_release _GLIBCXX_RELEASE\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -E -P "${probe}"
    OUTPUT_VARIABLE preprocessed RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND preprocessed MATCHES "listmenu_glibcxx_release ([0-9]+)")
    set(${var} "libstdc++-${CMAKE_MATCH_1}-dev" PARENT_SCOPE)
  else()
    message(WARNING "The development package names no C++ library: "
      "${CMAKE_CXX_COMPILER} does not compile against libstdc++")
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()
