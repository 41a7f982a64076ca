# SPDX-License-Identifier: MIT
#
# RPM's debug sources: built with the fedora preset's flags, which map no
# folder, as rpmbuild builds a package, the program and the objects name
# their sources under the top of the source tree, so that debugedit, run as
# rpmbuild runs it, moves them to /usr/src/debug/<package> and lists each
# of the project's sources for the -debugsource package.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
file(READ "${SOURCE_DIR}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${index} name)
  if(name STREQUAL "fedora")
    string(JSON cxxflags GET "${presets}" configurePresets ${index} environment CXXFLAGS)
    string(JSON ldflags GET "${presets}" configurePresets ${index} environment LDFLAGS)
  endif()
endforeach()
set(build "${SCRATCH}/build")
check_configure("${SOURCE_DIR}" "${build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
  "-DCMAKE_CXX_FLAGS=${cxxflags}" "-DCMAKE_EXE_LINKER_FLAGS=${ldflags}")
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
# Each file, and the unit that it is compiled from.
foreach(file IN ITEMS listmenu:main listobject.o:llADT appobject.o:appImplement)
  string(REPLACE ":" ";" file "${file}")
  list(GET file 1 unit)
  list(GET file 0 file)
  set(list "${SCRATCH}/${file}.sources")
  check_run(COMMAND "${LISTMENU_DEBUGEDIT}" -b "${SOURCE_DIR}" -d "/usr/src/debug/listmenu-${VERSION}"
    -l "${list}" "${build}/${file}")
  # NUL-separated paths relative to the top of the source tree.
  file(STRINGS "${list}" sources)
  foreach(source IN ITEMS "src/listmenu/${unit}.cpp" src/listmenu/llADT.h)
    if(NOT source IN_LIST sources)
      message(FATAL_ERROR "debugedit lists no ${source} for ${file}, but: ${sources}")
    endif()
  endforeach()
endforeach()
