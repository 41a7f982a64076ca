# SPDX-License-Identifier: MIT
#
# A plain configure of a copy of the sources in a folder whose name has a
# blank, into a build folder whose name has one too, with the program's
# tests on: it configures, builds and passes them.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(copy "${SCRATCH}/my sources")
set(build "${SCRATCH}/my build")
check_copy_source("${copy}")
check_configure("${copy}" "${build}" -DBUILD_TESTING=ON)
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
check_run(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --no-tests=error SUITE)
