# SPDX-License-Identifier: MIT
#
# -DLINE=<packager's tool> -DINSTALL_<DIR>=... -DVERSION=<version> -DMULTIARCH=lib/<triplet>
# A configure line as a packager's tool writes it, built and installed into
# a staged root with DESTDIR, as the tool does: the files are those of
# installed.txt, under the prefix, the libdir and the DOCDIR that the line
# asks for, and the installed pkg-config file and CMake package name them
# there. A program builds against each, the staged root standing in for the
# system as the sysroot of pkg-config and the prefix of find_package. The tests
# are left out where the line does not leave them out itself, as a
# packager's build without its checks has it.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
if(LINE STREQUAL "debhelper")
  # debhelper 13's cmake build system, as `dh $@ --buildsystem=cmake` runs
  # it; the libdir is an untyped -D.
  set(prefix /usr)
  set(libdir "${MULTIARCH}")
  set(options -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_SYSCONFDIR=/etc
    -DCMAKE_INSTALL_LOCALSTATEDIR=/var -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
    -DCMAKE_INSTALL_RUNSTATEDIR=/run -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
    -DCMAKE_VERBOSE_MAKEFILE=ON -DCMAKE_INSTALL_LIBDIR=${MULTIARCH})
elseif(LINE STREQUAL "homebrew")
  # Homebrew's std_cmake_args, under a keg of its own.
  set(prefix "/home/linuxbrew/.linuxbrew/Cellar/listmenu/${VERSION}")
  set(libdir lib)
  set(options -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_FRAMEWORK=LAST -DCMAKE_VERBOSE_MAKEFILE=ON -Wno-dev
    -DBUILD_TESTING=OFF)
elseif(LINE STREQUAL "rpm")
  # RPM's %cmake, with a typed, absolute libdir.
  set(prefix /usr)
  set(libdir /usr/lib64)
  set(options -DCMAKE_INSTALL_PREFIX:PATH=/usr -DCMAKE_INSTALL_LIBDIR:PATH=/usr/lib64
    -DINCLUDE_INSTALL_DIR:PATH=/usr/include -DLIB_INSTALL_DIR:PATH=/usr/lib64
    -DSYSCONF_INSTALL_DIR:PATH=/etc -DSHARE_INSTALL_PREFIX:PATH=/usr/share -DLIB_SUFFIX=64
    -DBUILD_SHARED_LIBS:BOOL=ON)
elseif(LINE STREQUAL "rpm_under_opt")
  # The same under another prefix, whose headers the CMake package must
  # find there, not under /usr.
  set(prefix /opt/listmenu)
  set(libdir /opt/listmenu/lib64)
  set(options -DCMAKE_INSTALL_PREFIX:PATH=${prefix} -DCMAKE_INSTALL_LIBDIR:PATH=${libdir})
elseif(LINE STREQUAL "gentoo")
  # A DOCDIR named for the version, relative to the prefix.
  set(prefix /usr)
  set(libdir "${MULTIARCH}")
  set(docdir "share/doc/listmenu-${VERSION}")
  set(options -DCMAKE_INSTALL_PREFIX=/usr "-DCMAKE_INSTALL_DOCDIR=${docdir}")
elseif(LINE STREQUAL "nix")
  # Nix's outputs: the documents in an absolute DOCDIR of their own, outside
  # the prefix.
  set(prefix "/nix/store/0000-listmenu-${VERSION}")
  set(libdir lib)
  set(docdir "/nix/store/0000-listmenu-${VERSION}-doc/share/doc/listmenu")
  set(options "-DCMAKE_INSTALL_PREFIX=${prefix}" -DCMAKE_INSTALL_LIBDIR=lib
    "-DCMAKE_INSTALL_DOCDIR=${docdir}" -DCMAKE_BUILD_TYPE=Release)
elseif(LINE MATCHES "^none_under_usr(_local)?$")
  # No libdir given: the project's own choice, the multiarch folder under
  # any prefix.
  set(prefix /usr/local)
  set(options "")
  if(NOT CMAKE_MATCH_1)
    set(prefix /usr)
    set(options -DCMAKE_INSTALL_PREFIX=/usr)
  endif()
  set(libdir "${MULTIARCH}")
else()
  message(FATAL_ERROR "no configure line named ${LINE}")
endif()

set(named "")
if(docdir)
  set(named DOCDIR "${docdir}")
endif()
set(build "${SCRATCH}/build")
set(stage "${SCRATCH}/stage")
check_configure("${SOURCE_DIR}" "${build}" -DBUILD_TESTING=OFF ${options})
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
check_run(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}" "${CMAKE_COMMAND}" --install "${build}")
check_staged_install("${stage}" "${prefix}" "${libdir}" ${named})
