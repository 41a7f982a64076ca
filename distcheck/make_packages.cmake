# SPDX-License-Identifier: MIT
#
# -DCONFIG=<CPackConfig.cmake> -DOUTPUT=<folder>
# Makes the Debian packages of a build tree, once per ctest run, for the
# checks that read them. cpack works in the scratch folder; each package is
# then renamed into OUTPUT, which replaces the last run's file at once, so
# that a run that reads the folder meanwhile reads a whole package. A
# package that this run did not make, of an earlier version, is removed.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
check_run(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${CONFIG}" -B "${SCRATCH}")
file(MAKE_DIRECTORY "${OUTPUT}")
file(GLOB made RELATIVE "${SCRATCH}" "${SCRATCH}/*.deb")
foreach(package IN LISTS made)
  file(RENAME "${SCRATCH}/${package}" "${OUTPUT}/${package}")
endforeach()
file(GLOB present RELATIVE "${OUTPUT}" "${OUTPUT}/*.deb")
foreach(package IN LISTS present)
  if(NOT package IN_LIST made)
    file(REMOVE "${OUTPUT}/${package}")
  endif()
endforeach()
