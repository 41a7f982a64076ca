# SPDX-License-Identifier: MIT
#
# -DLISTMENU_NINJA=<ninja> -DINSTALL_LIBDIR=<libdir>
# A Ninja Multi-Config tree with Debug and Release built: each
# configuration's two objects stand in its own folder, beside its program,
# and an install of one configuration installs that configuration's.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(build "${SCRATCH}/build")
check_run(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "Ninja Multi-Config"
  "-DCMAKE_MAKE_PROGRAM=${LISTMENU_NINJA}" "-DCMAKE_CXX_COMPILER=${CXX}" -DBUILD_TESTING=OFF)
foreach(config IN ITEMS Debug Release)
  check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config ${config})
endforeach()
set(prefix "${SCRATCH}/prefix")
check_run(COMMAND "${CMAKE_COMMAND}" --install "${build}" --config Release --prefix "${prefix}")
foreach(object IN ITEMS listobject appobject)
  foreach(file IN ITEMS Debug/${object}.o Release/${object}.o
      "${prefix}/${INSTALL_LIBDIR}/listmenu/${object}.o")
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${build}")
    file(SHA256 "${file}" sum)
    list(APPEND sums "${sum}")
  endforeach()
  list(POP_FRONT sums debug release installed)
  if(debug STREQUAL release OR NOT installed STREQUAL release)
    message(FATAL_ERROR "${object}.o: the Debug build's, the Release build's and the installed "
      "one should be two files, the installed one the Release build's:\n"
      "  ${debug}\n  ${release}\n  ${installed}")
  endif()
endforeach()
