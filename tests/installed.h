// SPDX-License-Identifier: MIT
//
// Every file that an install puts under its prefix, laid out as in
// docs/install.md; the delivery and packaging tests hold installs and
// packages to it.
#ifndef LISTMENU_TESTS_INSTALLED_H
#define LISTMENU_TESTS_INSTALLED_H

#include <set>
#include <string>
#include <vector>

namespace listmenu::test {

/// Where this build's GNUInstallDirs puts each kind of file, relative to
/// the prefix.
inline const std::string bindir = LISTMENU_INSTALL_BINDIR;
inline const std::string mandir = LISTMENU_INSTALL_MANDIR;
inline const std::string includedir = LISTMENU_INSTALL_INCLUDEDIR;
inline const std::string libdir = LISTMENU_INSTALL_LIBDIR;
inline const std::string docdir = std::string(LISTMENU_INSTALL_DATAROOTDIR) + "/doc";

/// A file of the install: the package that holds it, which is also its
/// install component's, and its permissions as dpkg-deb lists them.
struct Installed {
  std::string package;
  std::string mode;
  std::string path;  // relative to the prefix, or absolute under an absolute libdir
};

/// The files, with the objects, the CMake package and the pkg-config file
/// under `objects`, as CMAKE_INSTALL_LIBDIR names it, and the rest where
/// this build's GNUInstallDirs puts them.
inline std::vector<Installed> installedFiles(const std::string& objects = libdir) {
  return {
      {"listmenu", "-rwxr-xr-x", bindir + "/listmenu"},
      {"listmenu", "-rw-r--r--", mandir + "/man1/listmenu.1.gz"},
      {"listmenu", "-rw-r--r--", docdir + "/listmenu/copyright"},
      {"listmenu", "-rw-r--r--", docdir + "/listmenu/changelog.gz"},
      {"listmenu-dev", "-rw-r--r--", includedir + "/listmenu/llADT.h"},
      {"listmenu-dev", "-rw-r--r--", includedir + "/listmenu/appImplement.h"},
      {"listmenu-dev", "-rw-r--r--", objects + "/listmenu/listobject.o"},
      {"listmenu-dev", "-rw-r--r--", objects + "/listmenu/appobject.o"},
      {"listmenu-dev", "-rw-r--r--", objects + "/cmake/listmenu/listmenuConfig.cmake"},
      {"listmenu-dev", "-rw-r--r--", objects + "/cmake/listmenu/listmenuConfigVersion.cmake"},
      {"listmenu-dev", "-rw-r--r--", objects + "/pkgconfig/listmenu.pc"},
      {"listmenu-dev", "-rw-r--r--", docdir + "/listmenu-dev/copyright"},
      {"listmenu-dev", "-rw-r--r--", docdir + "/listmenu-dev/changelog.gz"},
  };
}

/// The paths of installedFiles(), relative to the prefix.
inline std::set<std::string> installedPaths() {
  std::set<std::string> paths;
  for (const Installed& file : installedFiles()) {
    paths.insert(file.path);
  }
  return paths;
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_INSTALLED_H
