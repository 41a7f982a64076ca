# SPDX-License-Identifier: MIT
#
# Configured with the line that debhelper writes for `dpkg-buildpackage
# -aarm64`, which names the cross compiler and no emulator, and with the
# cross flags alone, none of the build machine's: the product builds for
# 64-bit ARM, and every test is reported as skipped, with the reason,
# never as passed.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(build "${SCRATCH}/build")
set(CXX "${LISTMENU_AARCH64_CXX}")
check_configure("${SOURCE_DIR}" "${build}" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None
  -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
  -DCMAKE_C_COMPILER=aarch64-linux-gnu-gcc
  -DPKG_CONFIG_EXECUTABLE=/usr/bin/aarch64-linux-gnu-pkg-config
  -DCMAKE_INSTALL_LIBDIR=lib/aarch64-linux-gnu OUTPUT configured)
check_contains("the configure" "${configured}"
  " [*] CMAKE_CROSSCOMPILING_EMULATOR, Debian package qemu-user\n")
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
check_run(COMMAND "${LISTMENU_FILE}" -b "${build}/listmenu" OUTPUT file)
check_contains("file -b listmenu" "${file}" "ARM aarch64")
check_run(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -V SUITE OUTPUT ran)
string(REGEX MATCHALL "Test +#[0-9]+: [^ ]+ [.]+[^\n]*" tests "${ran}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "no test ran; ctest's run is in ${SCRATCH}/suite.log")
endif()
list(FILTER tests EXCLUDE REGEX "[.]+[*]+Skipped ")
if(tests)
  message(FATAL_ERROR "tests that were not skipped; ctest's run is in ${SCRATCH}/suite.log")
endif()
check_suite_said("CMAKE_CROSSCOMPILING_EMULATOR not found: install the Debian package qemu-user")
