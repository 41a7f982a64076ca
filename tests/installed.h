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

/// A file of the install: the package that holds it, which is also its
/// install component's, and its permissions as dpkg-deb lists them.
struct Installed {
  std::string package;
  std::string mode;
  std::string path;  // relative to the prefix, or absolute where `libdir` is
};

/// The files, with the objects, the CMake package and the pkg-config file
/// under `libdir`, as CMAKE_INSTALL_LIBDIR names it, and the rest where
/// this build's GNUInstallDirs puts them.
inline std::vector<Installed> installedFiles(const std::string& libdir = LISTMENU_INSTALL_LIBDIR) {
  const std::string bindir = LISTMENU_INSTALL_BINDIR;
  const std::string mandir = LISTMENU_INSTALL_MANDIR;
  const std::string includedir = LISTMENU_INSTALL_INCLUDEDIR;
  const std::string docdir = std::string(LISTMENU_INSTALL_DATAROOTDIR) + "/doc";
  return {
      {"listmenu", "-rwxr-xr-x", bindir + "/listmenu"},
      {"listmenu", "-rw-r--r--", mandir + "/man1/listmenu.1.gz"},
      {"listmenu", "-rw-r--r--", docdir + "/listmenu/copyright"},
      {"listmenu", "-rw-r--r--", docdir + "/listmenu/changelog.gz"},
      {"listmenu-dev", "-rw-r--r--", includedir + "/listmenu/llADT.h"},
      {"listmenu-dev", "-rw-r--r--", includedir + "/listmenu/appImplement.h"},
      {"listmenu-dev", "-rw-r--r--", libdir + "/listmenu/listobject.o"},
      {"listmenu-dev", "-rw-r--r--", libdir + "/listmenu/appobject.o"},
      {"listmenu-dev", "-rw-r--r--", libdir + "/cmake/listmenu/listmenuConfig.cmake"},
      {"listmenu-dev", "-rw-r--r--", libdir + "/cmake/listmenu/listmenuConfigVersion.cmake"},
      {"listmenu-dev", "-rw-r--r--", libdir + "/pkgconfig/listmenu.pc"},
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
