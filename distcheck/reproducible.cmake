# SPDX-License-Identifier: MIT
#
# Two builds of one commit, from copies of the tree in folders of other
# names and depths, the second copied and built a second after the first
# was done, so that every file of it is newer: their Debian packages are the
# same bytes. Their files carry the last commit's time, and no build path
# gets into the program or the objects. The first is the package preset's,
# the second a plain configure's, with no build type and the default
# prefix, /usr/local, whose packages lintian passes too; without the tests,
# which the packages do not hold.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
if(NOT EXISTS "${SOURCE_DIR}/.git" AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message("[  SKIPPED ] neither a commit nor SOURCE_DATE_EPOCH gives the packages' time")
  return()
endif()
# The packages made in <build>, a tree configured from a copy of the source
# tree at <copy> with the options, and built.
function(packages_built_in variable copy build)
  check_copy_source("${copy}")
  check_configure("${copy}" "${build}" ${ARGN})
  check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
  check_run(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${build}/CPackConfig.cmake"
    -B "${build}")
  file(GLOB packages RELATIVE "${build}" "${build}/*.deb")
  set(${variable} "${packages}" PARENT_SCOPE)
endfunction()
set(first_copy "${SCRATCH}/a")
packages_built_in(first "${first_copy}" "${first_copy}/build/package" --preset=package)
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
set(second_copy "${SCRATCH}/other/folder/listmenu-copy")
packages_built_in(second "${second_copy}" "${second_copy}/b" -DBUILD_TESTING=OFF)
list(LENGTH first made)
check_expect("the packages made" 2 "${made}")
check_expect("the second build's packages" "${first}" "${second}")
set(lint "")
foreach(package IN LISTS first)
  file(SHA256 "${first_copy}/build/package/${package}" one)
  file(SHA256 "${second_copy}/b/${package}" other)
  check_expect("${package} of the second build" "${one}" "${other}")
  list(APPEND lint "${second_copy}/b/${package}")
endforeach()
check_run(COMMAND "${LISTMENU_LINTIAN}" --fail-on error,warning ${lint})
