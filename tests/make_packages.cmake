# SPDX-License-Identifier: MIT
#
# Makes the Debian packages of a build tree for the tests that read them,
# once per ctest run. Run with
#   cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DOUTPUT=<folder> -P make_packages.cmake
# cpack works in a folder of this run's own; each package is then renamed
# into OUTPUT, which replaces the last run's file at once, so that another
# run that reads the folder meanwhile reads a whole package. A package that
# this run did not make, of an earlier version, is removed.
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 12 run)
set(staging "${OUTPUT}.${run}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${staging}"
  RESULT_VARIABLE failed)
if(failed)
  file(REMOVE_RECURSE "${staging}")
  message(FATAL_ERROR "cpack failed: ${failed}")
endif()
file(MAKE_DIRECTORY "${OUTPUT}")
file(GLOB made RELATIVE "${staging}" "${staging}/*.deb")
foreach(package IN LISTS made)
  file(RENAME "${staging}/${package}" "${OUTPUT}/${package}")
endforeach()
file(REMOVE_RECURSE "${staging}")
file(GLOB present RELATIVE "${OUTPUT}" "${OUTPUT}/*.deb")
foreach(package IN LISTS present)
  if(NOT package IN_LIST made)
    file(REMOVE "${OUTPUT}/${package}")
  endif()
endforeach()
