# SPDX-License-Identifier: MIT
#
# A packager's fortify level, given in CMAKE_CXX_FLAGS as CXXFLAGS gives
# it, is the one that every unit compiles with: the project adds no level
# of its own over it.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(build "${SCRATCH}/build")
check_configure("${SOURCE_DIR}" "${build}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  -DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3)
foreach(unit IN ITEMS llADT appImplement main)
  check_run(COMMAND "${CMAKE_COMMAND}" "-DDATABASE=${build}/compile_commands.json"
    "-DFILE=${SOURCE_DIR}/src/listmenu/${unit}.cpp" -DCONFIG=Release -DCHECK=fortified -DLEVEL=3
    -P "${SOURCE_DIR}/tests/hardening.cmake")
endforeach()
