# SPDX-License-Identifier: MIT
#
# What the Debian packages say about themselves beyond their files: the
# copyright file, and the C++ library that a program that links the
# objects needs.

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

# The C++ standard library that the objects are compiled against, read
# off the library's own macros as the compiler sees them with the build's
# flags: sets `depends` to its Debian development packages, which linking
# the objects needs, for the Depends of the development package, and
# `flag` to what a program that links them must compile and link with to
# get the same library: -stdlib=libc++ for libc++, nothing for libstdc++,
# the compilers' default. No compiler package: those have no Multi-Arch
# field, so naming one would keep the package of another architecture from
# being installed beside the native compiler.
function(listmenu_cxx_library depends flag)
  set(probe "${PROJECT_BINARY_DIR}/CMakeFiles/listmenu_cxx_library.cpp")
  file(WRITE "${probe}" "#include <cstddef>\n"
    "listmenu_libstdcxx _GLIBCXX_RELEASE\nlistmenu_libcxx _LIBCPP_VERSION\n")
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -E -P "${probe}"
    OUTPUT_VARIABLE preprocessed RESULT_VARIABLE failed ERROR_QUIET)
  set(${flag} "" PARENT_SCOPE)
  if(failed)
    set(preprocessed "")
  endif()
  if(preprocessed MATCHES "listmenu_libstdcxx ([0-9]+)")
    set(${depends} "libstdc++-${CMAKE_MATCH_1}-dev" PARENT_SCOPE)
  elseif(preprocessed MATCHES "listmenu_libcxx ([0-9]+)")
    # The major version times 1000 up to libc++ 15, times 10000 from 16 on.
    set(version "${CMAKE_MATCH_1}")
    if(version LESS 100000)
      math(EXPR major "${version} / 1000")
    else()
      math(EXPR major "${version} / 10000")
    endif()
    set(${depends} "libc++-${major}-dev, libc++abi-${major}-dev" PARENT_SCOPE)
    set(${flag} -stdlib=libc++ PARENT_SCOPE)
  else()
    message(WARNING "The development package names no C++ library: "
      "${CMAKE_CXX_COMPILER} compiles against neither libstdc++ nor libc++")
    set(${depends} "" PARENT_SCOPE)
  endif()
endfunction()
