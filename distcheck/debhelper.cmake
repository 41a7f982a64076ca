# SPDX-License-Identifier: MIT
#
# -DINSTALL_<DIR>=... -DMULTIARCH=lib/<triplet> -DCOPYRIGHT=<this build's copyright file>
# dpkg-buildpackage around a copy of the tree with a packager's own
# debian/ (debian/ beside this file, with the project's changelog and
# copyright file) put into it, the tests on, as Debian builds every
# package: dh's test step runs the program's tests inside the build, with
# Debian's flags, and each passes or is reported as not run. It runs as
# many jobs as the machine has processors, unless a packager's
# DEB_BUILD_OPTIONS says how many, and builds with the system's default
# compiler, as a distribution does. The packages, and the debug symbols
# that dh splits off, hold every file under /usr, where installed.txt puts
# it; lintian finds nothing to warn of; and programs build against the
# objects through the installed pkg-config file and CMake package.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(copy "${SCRATCH}/listmenu")
check_copy_source("${copy}")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/debian" DESTINATION "${copy}")
file(WRITE "${copy}/debian/source/format" "3.0 (native)\n")
file(COPY_FILE "${SOURCE_DIR}/docs/changelog" "${copy}/debian/changelog")
file(COPY_FILE "${COPYRIGHT}" "${copy}/debian/copyright")
set(build "${LISTMENU_DPKG_BUILDPACKAGE}" -us -uc -b)
if(NOT "$ENV{DEB_BUILD_OPTIONS}" MATCHES "parallel=")
  # The processors that this check may run on, as nproc counts them.
  execute_process(COMMAND nproc OUTPUT_VARIABLE processors OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND build --jobs=${processors})
endif()
check_run(COMMAND ${build} IN "${copy}" SUITE)
check_suite_said("tests passed, 0 tests failed out of")

file(GLOB packages "${SCRATCH}/*.deb")
list(LENGTH packages made)
check_expect("the packages made, with the debug symbols" 3 "${made}")
set(stage "${SCRATCH}/root")
foreach(package IN LISTS packages)
  check_run(COMMAND "${LISTMENU_DPKG_DEB}" -c "${package}" OUTPUT listing)
  # Lines of "mode owner size date time path", a link's "-> target" after.
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[^ ]+ [^ ]+ +[0-9]+ [^ ]+ [^ ]+ [.]/(usr/[^ ]*)?( -> [^ ]+)?$")
      message(FATAL_ERROR "${package} holds what is not under /usr: ${line}")
    endif()
  endforeach()
  if(NOT package MATCHES "-dbgsym_")
    check_run(COMMAND "${LISTMENU_DPKG}" -x "${package}" "${stage}")
  endif()
endforeach()
check_run(COMMAND "${LISTMENU_LINTIAN}" --fail-on error,warning ${packages})
check_staged_install("${stage}" /usr "${MULTIARCH}")
