# SPDX-License-Identifier: MIT
#
# The table of docs/install.md that lays out an install under its prefix,
# held to installed.txt: with GNUInstallDirs' default folders and the
# objects, the CMake package and the pkg-config file under lib/<triplet>,
# each installed file lies at a path of the table, or in a folder of it
# (a path that ends with /), and each path of the table holds one.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(guide "${SOURCE_DIR}/docs/install.md")
file(READ "${guide}" text)
if(NOT text MATCHES "\n[|] Under the prefix [|] What [|]\n[|][^\n]*((\n[|][^\n]*)*)")
  message(FATAL_ERROR "${guide} has no table headed \"| Under the prefix | What |\"")
endif()
# The first cell of each row, which holds its paths; the rest may hold a ;.
string(REGEX MATCHALL "\n[|][^|]*" cells "${CMAKE_MATCH_1}")
set(paths "")
foreach(cell IN LISTS cells)
  string(REGEX MATCHALL "`[^`]+`" cell "${cell}")
  list(TRANSFORM cell REPLACE "`" "")
  list(APPEND paths ${cell})
endforeach()

set(INSTALL_BINDIR bin)
set(INSTALL_MANDIR share/man)
set(INSTALL_INCLUDEDIR include)
set(INSTALL_DATAROOTDIR share)
check_installed(files "lib/<triplet>")
set(unused "${paths}")
foreach(file IN LISTS files)
  set(holder "")
  foreach(path IN LISTS paths)
    string(FIND "${file}" "${path}" at)
    if(file STREQUAL path OR (path MATCHES "/$" AND at EQUAL 0))
      set(holder "${path}")
    endif()
  endforeach()
  if(NOT holder)
    message(FATAL_ERROR "${file}, which installed.txt lists, is in no row of the table in ${guide}")
  endif()
  list(REMOVE_ITEM unused "${holder}")
endforeach()
if(unused)
  message(FATAL_ERROR "the table in ${guide} names ${unused}, where nothing is installed")
endif()
