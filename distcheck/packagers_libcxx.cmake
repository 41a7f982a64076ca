# SPDX-License-Identifier: MIT
#
# -DINSTALL_<DIR>=... -DMULTIARCH=lib/<triplet>
# A build with clang++ and libc++, selected by -stdlib=libc++ in the
# packager's flags. Its development package depends on libc++'s
# development packages, and its pkg-config file and CMake package pass the
# flag on: a program built with clang++ and no flag of its own links the
# installed objects. With the tests on, the configure builds GoogleTest
# from its sources, since the system's library is built for libstdc++.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(CXX "${LISTMENU_CLANG}")
set(build "${SCRATCH}/build")
set(stage "${SCRATCH}/stage")
set(libcxx -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
check_configure("${SOURCE_DIR}" "${build}" -DBUILD_TESTING=OFF ${libcxx})
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
check_run(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}" "${CMAKE_COMMAND}" --install "${build}")
check_staged_install("${stage}" /usr/local "${MULTIARCH}")

check_run(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${build}/CPackConfig.cmake"
  -B "${SCRATCH}/packages")
file(GLOB development "${SCRATCH}/packages/listmenu-dev_*.deb")
check_run(COMMAND "${LISTMENU_DPKG_DEB}" --field "${development}" Depends OUTPUT depends)
check_contains("listmenu-dev's Depends" "${depends}"
  "^libc[+][+]-[0-9]+-dev, libc[+][+]abi-[0-9]+-dev\n$")

# The flag in CMAKE_CXX_FLAGS alone, which CMake gives the link too: in
# CMAKE_EXE_LINKER_FLAGS it would reach the C compiler's links as well.
check_configure("${SOURCE_DIR}" "${SCRATCH}/tests" -DBUILD_TESTING=ON
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ OUTPUT configured)
check_contains("the configure with the tests" "${configured}"
  "Building GoogleTest from [^\n]*: the system's does not link with this build")
