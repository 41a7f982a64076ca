# SPDX-License-Identifier: MIT
#
# A packager's flags as Debian's optimize=+lto and an Arch-style
# debug-source package give them: a prefix map of the folder that holds the
# sources and the build tree to where the package puts the sources, and
# LTO, at the compile and the link, with the system's own g++, whose LTO
# these flags are. Built so under two folders of other names and depths,
# the delivered objects are the same bytes and hold machine code alone, no
# LTO bytecode, which only this very compiler version could read; the
# program is link-time optimised, as asked; and the debug information of
# both names the sources where the packager's map puts them, and no folder
# of the build machine's.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(sources /usr/src/debug/listmenu)
set(lto "-flto=auto -ffat-lto-objects")
set(CXX c++)
foreach(root IN ITEMS "${SCRATCH}/a" "${SCRATCH}/other/folder/b")
  check_copy_source("${root}/listmenu")
  set(build "${root}/build")
  check_configure("${root}/listmenu" "${build}" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF
    "-DCMAKE_CXX_FLAGS=-g -O2 -ffile-prefix-map=${root}=${sources} ${lto}"
    "-DCMAKE_EXE_LINKER_FLAGS=${lto}")
  check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
  foreach(file IN ITEMS listobject.o appobject.o listmenu)
    check_run(COMMAND "${LISTMENU_READELF}" --debug-dump=info "${build}/${file}" OUTPUT info)
    set(what "the debug information of ${build}/${file}")
    string(FIND "${info}" "${sources}/listmenu/src/listmenu/" mapped)
    string(FIND "${info}" "${SCRATCH}" folder)
    if(mapped EQUAL -1 OR NOT folder EQUAL -1)
      message(FATAL_ERROR "${what} names the sources elsewhere than in ${sources}")
    endif()
    # GCC names a unit that it compiled at the link "GNU GIMPLE".
    string(FIND "${info}" "GNU GIMPLE" gimple)
    if(file STREQUAL "listmenu" AND gimple EQUAL -1)
      message(FATAL_ERROR "${build}/listmenu was not link-time optimised")
    elseif(NOT file STREQUAL "listmenu")
      check_run(COMMAND "${LISTMENU_READELF}" --wide --sections "${build}/${file}" OUTPUT sections)
      if(NOT gimple EQUAL -1 OR sections MATCHES "[.]gnu[.]lto")
        message(FATAL_ERROR "${build}/${file} holds LTO bytecode")
      endif()
      file(SHA256 "${build}/${file}" hash)
      list(APPEND hashes_${file} "${hash}")
    endif()
  endforeach()
endforeach()
foreach(file IN ITEMS listobject.o appobject.o)
  list(REMOVE_DUPLICATES hashes_${file})
  list(LENGTH hashes_${file} different)
  check_expect("the builds of ${file} that differ" 1 "${different}")
endforeach()
