# SPDX-License-Identifier: MIT
#
# The install rules, the CMake package, the pkg-config file and the Debian
# packages. Two components: what a user runs and reads, and what a
# programmer links. Each is a Debian package of its own; `cmake --install`
# installs both.
include_guard(GLOBAL)

# On Debian the objects, the CMake package and the pkg-config file go in
# the multiarch directory lib/<triplet> under any prefix, where
# GNUInstallDirs puts them only for /usr. So the layout does not depend on
# the prefix that the tree was configured with, and cpack, which packages
# under /usr, makes the same packages from a /usr/local tree as from the
# package preset's; pkg-config and find_package search lib/<triplet>
# under /usr/local, too. A libdir given on the command line is a
# packager's and stands as given: set here as a PATH, an untyped -D value
# would be made absolute against the build folder.
get_cmake_property(parent_entries CACHE_VARIABLES)
if(CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)
# A DOCDIR on the configure line is a packager's, whose own packages hold
# the documents there; GNUInstallDirs' default, behind an empty cache entry,
# would name one folder for both of the project's packages.
set(named_docdir "$CACHE{CMAKE_INSTALL_DOCDIR}")
# A subproject keeps the directories as variables of its own directory and
# takes the entries that the lines above made out of its parent's cache, so
# that a parent that includes GNUInstallDirs later gets its own defaults.
if(NOT PROJECT_IS_TOP_LEVEL)
  get_cmake_property(made CACHE_VARIABLES)
  list(REMOVE_ITEM made ${parent_entries})
  foreach(entry IN LISTS made)
    # The value that GNUInstallDirs left, which for the folders under
    # DATAROOTDIR is a variable over an empty cache entry.
    set(${entry} "${${entry}}")
    unset(${entry} CACHE)
  endforeach()
endif()
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)

# An install reads the built files where the build left them: one that
# finds any missing stops before it has installed anything, so that no
# half of the tree is left without an install_manifest.txt to remove it by.
set(built "$<TARGET_FILE:listmenu>" "${LISTMENU_MANPAGE}.gz" "${LISTMENU_LISTOBJECT}"
  "${LISTMENU_APPOBJECT}" "${LISTMENU_CHANGELOG}.gz")
list(JOIN built "]] [[" built)
install(CODE "
  foreach(file IN ITEMS [[${built}]])
    if(NOT EXISTS \"\${file}\")
      message(FATAL_ERROR \"\${file} is not built; nothing was installed. \"
        \"cmake --build ${PROJECT_BINARY_DIR} builds everything that an install needs.\")
    endif()
  endforeach()" ALL_COMPONENTS)
install(TARGETS listmenu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES "${LISTMENU_MANPAGE}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
# The headers keep their names and stand together, because appImplement.h
# includes "llADT.h" from its own directory.
install(FILES src/listmenu/llADT.h src/listmenu/appImplement.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/listmenu COMPONENT development)
set(LISTMENU_OBJECT_DIR "${CMAKE_INSTALL_LIBDIR}/listmenu")
install(FILES "${LISTMENU_LISTOBJECT}" "${LISTMENU_APPOBJECT}"
  DESTINATION ${LISTMENU_OBJECT_DIR} COMPONENT development)

# What a program that links the objects needs of their C++ library: the
# Debian packages, and a flag that the CMake package and the pkg-config
# file pass on.
listmenu_cxx_library(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS LISTMENU_STDLIB_FLAG)

# find_package(listmenu CONFIG): the targets listmenu::list and
# listmenu::app, found relative to the package's own directory. The
# objects are built for one architecture, so the version file checks it.
# The file is written for the prefix /usr, the packages', whatever prefix
# the tree has: for /usr it also finds the prefix when loaded through a
# /lib -> /usr/lib link, which has no effect under any other prefix, and
# the packages come out the same from every tree. Under an absolute libdir
# it finds the prefix from there, and so is written for the tree's own.
set(cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/listmenu")
set(package_prefix /usr)
if(IS_ABSOLUTE "${cmake_dir}")
  set(package_prefix "${CMAKE_INSTALL_PREFIX}")
endif()
configure_package_config_file(cmake/listmenuConfig.cmake.in listmenuConfig.cmake
  INSTALL_DESTINATION "${cmake_dir}"
  INSTALL_PREFIX "${package_prefix}"
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR LISTMENU_OBJECT_DIR)
write_basic_package_version_file(listmenuConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/listmenuConfig.cmake"
              "${PROJECT_BINARY_DIR}/listmenuConfigVersion.cmake"
  DESTINATION "${cmake_dir}" COMPONENT development)

# pkg-config --cflags --libs listmenu. Installed under the prefix /usr, a
# distribution's and the packages', the file names /usr plainly, as a
# distribution's .pc files do, so that pkg-config leaves out the system's
# include directory; under any other prefix the directories are relative to
# the .pc file, so that the installed tree can move. A directory configured
# as an absolute path stays one in both.
set(pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${pc_dir}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(anywhere "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up "/${pc_dir}" "/")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(anywhere "\${pcfiledir}/${up}")
endif()
if(NOT IS_ABSOLUTE "${pc_dir}")
  set(pc_dir "\${CMAKE_INSTALL_PREFIX}/${pc_dir}")
endif()
set(LISTMENU_PC_STDLIB "")
if(LISTMENU_STDLIB_FLAG)
  set(LISTMENU_PC_STDLIB " ${LISTMENU_STDLIB_FLAG}")
endif()
set(LISTMENU_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
set(LISTMENU_PC_OBJECTDIR "${LISTMENU_OBJECT_DIR}")
foreach(dir IN ITEMS LISTMENU_PC_INCLUDEDIR LISTMENU_PC_OBJECTDIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "\${prefix}/${${dir}}")
  endif()
endforeach()
set(prefixes "${anywhere}" /usr)
set(pc_files listmenu.pc pkgconfig-usr/listmenu.pc)
foreach(LISTMENU_PC_PREFIX pc_file IN ZIP_LISTS prefixes pc_files)
  configure_file(cmake/listmenu.pc.in "${pc_file}" @ONLY)
endforeach()
install(CODE "
  set(pc_file listmenu.pc)
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(pc_file pkgconfig-usr/listmenu.pc)
  endif()
  file(INSTALL DESTINATION \"${pc_dir}\" TYPE FILE
    FILES \"${PROJECT_BINARY_DIR}/\${pc_file}\")" COMPONENT development)

# Each package documents itself in /usr/share/doc/<package>, or in the
# DOCDIR that a packager names: the licence in Debian's copyright format
# and the changelog, which names the version. Both packages hold the same
# two files.
# Its description is cmake/debian/<package>.description: the synopsis on
# the first line, the extended description after it, one line of the
# control file per line.
listmenu_debian_copyright("${PROJECT_BINARY_DIR}/copyright")
set(components runtime development)
set(packages listmenu listmenu-dev)
foreach(component package IN ZIP_LISTS components packages)
  set(docdir "${named_docdir}")
  if(NOT docdir)
    set(docdir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}")
  endif()
  install(FILES "${PROJECT_BINARY_DIR}/copyright" "${LISTMENU_CHANGELOG}.gz"
    DESTINATION "${docdir}" COMPONENT ${component})
  string(TOUPPER ${component} component)
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
  set(description "${PROJECT_SOURCE_DIR}/cmake/debian/${package}.description")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${description}")
  file(READ "${description}" text)
  string(CONFIGURE "${text}" text @ONLY)
  string(STRIP "${text}" CPACK_DEBIAN_${component}_DESCRIPTION)
endforeach()

# `cpack -G DEB` in a build tree: one package per component, named above.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listmenu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(LISTMENU_PACKAGE_CONTACT "listmenu maintainers <maintainers@listmenu.invalid>"
  CACHE STRING "The Maintainer field of the Debian packages")
set(CPACK_PACKAGE_CONTACT "${LISTMENU_PACKAGE_CONTACT}")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
# dpkg-shlibdeps reads the libraries the program links (the C++ runtime
# and libc) and writes the Depends field with the versions it needs.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# Built from the same source as listmenu, whose changelog it carries.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SOURCE listmenu)
# The time that every file in the packages carries: a SOURCE_DATE_EPOCH
# of whoever runs cpack, or else the last commit's, read when cpack runs.
find_program(LISTMENU_GIT git)
configure_file(cmake/CPackProject.cmake.in CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackProject.cmake")
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build/")
include(CPack)
