# SPDX-License-Identifier: MIT
#
# -DPACKAGES=<folder> -DBUILD_DIR=<this build> -DINSTALL_<DIR>=... -DVERSION=<version>
# -DDESCRIPTION=<the project's> -DGZIP=<gzip>
# What `cpack -G DEB` made from this build (packages.made), unpacked with
# dpkg -x into a root of each package's own, as a user's system installs
# them: the files of each, owned by root; its control fields; the licence
# and the changelog it carries; the pkg-config file, under any sysroot;
# lintian's verdict; and the program, which is this build's, stripped.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
file(GLOB debs "${PACKAGES}/*.deb")
set(names "")
foreach(deb IN LISTS debs)
  cmake_path(GET deb FILENAME name)
  string(REGEX REPLACE "_.*" "" name "${name}")
  list(APPEND names ${name})
  set(file_${name} "${deb}")
  file(MAKE_DIRECTORY "${SCRATCH}/root/${name}")
  check_run(COMMAND "${LISTMENU_DPKG}" -x "${deb}" "${SCRATCH}/root/${name}")
endforeach()
list(SORT names)
check_expect("the packages" "listmenu;listmenu-dev" "${names}")

# Lines of "mode owner size date time path", a folder's path ending in /.
foreach(name IN LISTS names)
  check_installed(expected PACKAGE ${name} MODES)
  list(TRANSFORM expected REPLACE " " " ./usr/")
  check_run(COMMAND "${LISTMENU_DPKG_DEB}" -c "${file_${name}}" OUTPUT listing)
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(found "")
  foreach(line IN LISTS listing)
    if(NOT line MATCHES "^([-d][-rwx]+) ([^ ]+) +[0-9]+ [-0-9]+ [:0-9]+ (.+)$")
      message(FATAL_ERROR "${name}: dpkg-deb -c listed ${line}")
    endif()
    set(mode "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_3}")
    check_expect("the owner of ${name}'s ${path}" root/root "${CMAKE_MATCH_2}")
    if(mode MATCHES "^d")
      check_expect("${name}'s folder ${path}" drwxr-xr-x "${mode}")
    else()
      list(APPEND found "${mode} ${path}")
    endif()
  endforeach()
  list(SORT expected)
  list(SORT found)
  check_expect("the files of ${name}" "${expected}" "${found}")
endforeach()
file(SHA256 "${BUILD_DIR}/listmenu.1.gz" built)
file(SHA256 "${SCRATCH}/root/listmenu/usr/${INSTALL_MANDIR}/man1/listmenu.1.gz" packaged)
check_expect("the packaged manual page" "${built}" "${packaged}")

# The control file's fields, each value on one line.
check_run(COMMAND "${LISTMENU_DPKG}" --print-architecture OUTPUT architecture)
string(STRIP "${architecture}" architecture)
foreach(name IN LISTS names)
  check_run(COMMAND "${LISTMENU_DPKG_DEB}" -f "${file_${name}}" OUTPUT control)
  string(REGEX REPLACE "\n [^\n]*" "" control "${control}")
  foreach(field IN ITEMS Package Version Architecture Section Depends Source Description)
    set(${name}_${field} "")
    if(control MATCHES "(^|\n)${field}: ([^\n]*)")
      set(${name}_${field} "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  check_expect("${name}'s Package" "${name}" "${${name}_Package}")
  check_expect("${name}'s Version" "${VERSION}" "${${name}_Version}")
  check_expect("${name}'s Architecture" "${architecture}" "${${name}_Architecture}")
endforeach()
check_expect("listmenu's synopsis" "${DESCRIPTION}" "${listmenu_Description}")
check_expect("listmenu's Section" utils "${listmenu_Section}")
# "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 5)": the packages,
# with whatever versions dpkg-shlibdeps found the program to need.
string(REGEX REPLACE " [(][^)]*[)]" "" needs "${listmenu_Depends}")
string(REPLACE ", " ";" needs "${needs}")
list(SORT needs)
check_expect("what listmenu needs" "libc6;libgcc-s1;libstdc++6" "${needs}")
check_contains("listmenu's Depends" "${listmenu_Depends}" "libstdc[+][+]6 [(]>= ")
# For the objects, the development package of the C++ library that they
# were compiled against, which is what linking them needs.
file(WRITE "${SCRATCH}/release.cpp" "#include <cstddef>\nrelease _GLIBCXX_RELEASE\n")
check_run(COMMAND "${CXX}" -E -P "${SCRATCH}/release.cpp" OUTPUT release)
string(REGEX MATCH "release ([0-9]+)" release "${release}")
check_expect("listmenu-dev's Depends" "libstdc++-${CMAKE_MATCH_1}-dev" "${listmenu-dev_Depends}")
check_expect("listmenu-dev's Section" libdevel "${listmenu-dev_Section}")
check_expect("listmenu-dev's Source" listmenu "${listmenu-dev_Source}")
if(listmenu-dev_Description STREQUAL listmenu_Description)
  message(FATAL_ERROR "the two packages share the synopsis ${listmenu_Description}")
endif()

# /usr/share/doc/<package>: the licence whole, in Debian's copyright format
# (whose name for MIT is Expat, each line indented and each empty one a
# "."), and the changelog, whose latest entry is this version's.
file(STRINGS "${SOURCE_DIR}/LICENSE" licence)
list(FILTER licence INCLUDE REGEX "^Copyright [(]c[)] ")
string(REGEX REPLACE "^Copyright [(]c[)] " "" holder "${licence}")
file(READ "${SOURCE_DIR}/LICENSE" terms)
string(REGEX REPLACE "^.*Copyright [(]c[)] [^\n]*\n\n" "" terms "${terms}")
string(REGEX REPLACE "\n+$" "" terms "${terms}")
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
string(CONCAT copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: listmenu\n\nFiles: *\nCopyright: ${holder}\nLicense: Expat\n${terms}\n")
foreach(name IN LISTS names)
  set(doc "${SCRATCH}/root/${name}/usr/${INSTALL_DATAROOTDIR}/doc/${name}")
  file(READ "${doc}/copyright" packaged)
  check_expect("${name}'s copyright" "${copyright}" "${packaged}")
  check_run(COMMAND "${GZIP}" -dc "${doc}/changelog.gz" OUTPUT changelog)
  string(FIND "${changelog}" "listmenu (${VERSION}) " at)
  check_expect("where ${name}'s changelog names this version" 0 "${at}")
endforeach()

# The packaged .pc file names /usr plainly, as a distribution's do, so that
# pkg-config leaves the system's include folder out of the flags and names
# the objects where the package puts them. Under a sysroot, that of a
# staged or a cross build, every path has the sysroot in front, and the
# flags build a program against the files there.
set(staged "${SCRATCH}/root/listmenu-dev")
set(folder "${staged}/usr/${INSTALL_LIBDIR}/pkgconfig")
file(READ "${folder}/listmenu.pc" pc)
check_contains("listmenu.pc" "${pc}" "\nprefix=/usr\n")
set(objects "/usr/${INSTALL_LIBDIR}/listmenu")
check_pkg_config(flags "${folder}")
check_expect("pkg-config's flags" "-L${objects};${objects}/appobject.o;${objects}/listobject.o"
  "${flags}")
check_pkg_config(flags "${folder}" "${staged}")
check_expect("pkg-config's flags under a sysroot" "-I${staged}/usr/${INSTALL_INCLUDEDIR};\
-L${staged}${objects};${staged}${objects}/appobject.o;${staged}${objects}/listobject.o" "${flags}")
check_consumer_by_hand("${SCRATCH}/consumer" ${flags})

check_run(COMMAND "${LISTMENU_LINTIAN}" --fail-on error,warning ${debs})

# The packaged program is this build's program, stripped as cpack strips
# it, and so the program that the program's tests run.
check_run(COMMAND "${LISTMENU_STRIP}" -o "${SCRATCH}/stripped" "${BUILD_DIR}/listmenu")
file(SHA256 "${SCRATCH}/stripped" built)
file(SHA256 "${SCRATCH}/root/listmenu/usr/${INSTALL_BINDIR}/listmenu" packaged)
check_expect("the packaged program" "${built}" "${packaged}")
