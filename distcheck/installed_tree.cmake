# SPDX-License-Identifier: MIT
#
# -DBUILD_DIR=<this build> -DINSTALL_<DIR>=... -DVERSION=<version>
# This build installed into a prefix of its own, a component at a time, so
# that the check shows which component each file belongs to and leaves the
# build tree's install_manifest.txt of a real installation alone: each file
# lands where installed.txt puts it, and a program of one's own builds
# against the install by hand with the headers and the objects, with
# pkg-config, and with the CMake package, which meets a request for any
# version of its major number up to its own, and not one for the next.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(prefix "${SCRATCH}/prefix")
foreach(component IN ITEMS runtime development)
  check_run(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
    --component ${component})
endforeach()
check_installed(files)
check_files_under("the install" "${prefix}" "${files}")
file(SHA256 "${BUILD_DIR}/listmenu.1.gz" built)
file(SHA256 "${prefix}/${INSTALL_MANDIR}/man1/listmenu.1.gz" installed)
check_expect("the installed manual page" "${built}" "${installed}")
# The program is installed executable.
check_run(COMMAND "${prefix}/${INSTALL_BINDIR}/listmenu" --version)

set(objects "${prefix}/${INSTALL_LIBDIR}/listmenu")
check_consumer_by_hand("${SCRATCH}/by_hand" -I "${prefix}/${INSTALL_INCLUDEDIR}"
  "${objects}/listobject.o" "${objects}/appobject.o")
check_pkg_config(flags "${prefix}/${INSTALL_LIBDIR}/pkgconfig")
check_consumer_by_hand("${SCRATCH}/pkg_config" ${flags})

set(where "-DCMAKE_PREFIX_PATH=${prefix}")
check_consumer_package("${SCRATCH}/package" "${where}" "")
file(STRINGS "${SCRATCH}/package/CMakeCache.txt" found REGEX "^listmenu_DIR:PATH=")
check_contains("where find_package found listmenu" "${found}" "=${prefix}/")
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
math(EXPR next "${major} + 1")
foreach(version IN ITEMS ${major}.0 ${VERSION})
  check_consumer_package("${SCRATCH}/version_${version}" "${where}" ${version})
endforeach()
check_consumer_package("${SCRATCH}/version_${next}" "${where}" ${next}.0 FAILS OUTPUT said)
check_contains("the request for ${next}.0" "${said}" "compatible with requested version")
