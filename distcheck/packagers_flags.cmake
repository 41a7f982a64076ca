# SPDX-License-Identifier: MIT
#
# A packager's flags, given in CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS
# as CXXFLAGS and LDFLAGS give them, have the last word over the project's
# own on every line: every unit compiles with the packager's fortify
# level, to which the project adds none, with -fstack-protector-all in
# place of the project's -strong, and without the -Wconversion that
# -Wno-conversion turns off; and the program links with -z lazy in place
# of the project's -z now.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${SOURCE_DIR}/tests/compile_command.cmake")
set(build "${SCRATCH}/build")
check_configure("${SOURCE_DIR}" "${build}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3 -fstack-protector-all -Wno-conversion"
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,lazy)
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
set(narrowing "${SCRATCH}/narrowing.cpp")
file(WRITE "${narrowing}" "int narrowed(long value) { return value; }\n")
foreach(unit IN ITEMS llADT appImplement main)
  set(source "${SOURCE_DIR}/src/listmenu/${unit}.cpp")
  foreach(check IN ITEMS fortified:3 stack_protector:ALL)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 level)
    check_run(COMMAND "${CMAKE_COMMAND}" "-DDATABASE=${build}/compile_commands.json"
      "-DFILE=${source}" -DCONFIG=Release -DCHECK=${name} -DLEVEL=${level}
      -P "${SOURCE_DIR}/tests/hardening.cmake")
  endforeach()
  listmenu_compile_flags("${build}/compile_commands.json" "${source}" Release flags directory)
  check_run(COMMAND ${flags} -fsyntax-only "${narrowing}" IN "${directory}" OUTPUT said)
  check_contains("${unit}.cpp's flags on a narrowing conversion" "${said}" NOT "conversion")
endforeach()
check_run(COMMAND "${LISTMENU_READELF}" --dynamic "${build}/listmenu" OUTPUT dynamic)
check_contains("the program's dynamic section" "${dynamic}" NOT "BIND_NOW" "Flags:.* NOW")
