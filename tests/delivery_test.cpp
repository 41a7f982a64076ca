// SPDX-License-Identifier: MIT
//
// What the build hands over: the tree that `cmake --install` makes, from
// this build and right after README's run command, programs of one's own
// built against it by hand, with the CMake package and with pkg-config, and
// the two Debian packages with what they hold, what they need, what lintian
// says of them and what the program does once unpacked.
#include <gtest/gtest.h>

#include <cstddef>  // _GLIBCXX_RELEASE
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "consumer.h"
#include "files.h"
#include "installed.h"
#include "process.h"
#include "skip.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;
namespace lt = listmenu::test;
using lt::contents;
using lt::filesUnder;
using lt::installedPaths;
using lt::succeeds;
using lt::words;

using lt::bindir;
using lt::docdir;
using lt::includedir;
using lt::libdir;
using lt::mandir;

// Both components installed into a prefix of their own, one at a time, so
// that the test shows which component each file belongs to and leaves the
// build tree's install_manifest.txt of a real installation alone.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* component : {"runtime", "development"}) {
      ASSERT_TRUE(succeeds({LISTMENU_CMAKE, "--install", LISTMENU_BUILD_DIR, "--prefix",
                            prefix().string(), "--component", component}));
    }
  }

  [[nodiscard]] fs::path prefix() const { return scratch_.path() / "prefix"; }

  void expectConsumerBuiltWith(const std::vector<std::string>& options) const {
    lt::expectConsumerBuiltIn(scratch_.path(), options);
  }

  [[nodiscard]] ::testing::AssertionResult configuresConsumer(const std::string& version) const {
    return lt::configuresConsumer(consumerBuild(), "-DCMAKE_PREFIX_PATH=" + prefix().string(),
                                  version);
  }

  [[nodiscard]] fs::path consumerBuild() const { return scratch_.path() / "consumer"; }

  lt::ScratchDir scratch_;
};

TEST_F(InstalledTree, placesEachFileInItsDocumentedDirectory) {
  EXPECT_EQ(installedPaths(), filesUnder(prefix()));
  const auto program = fs::status(prefix() / bindir / "listmenu").permissions();
  EXPECT_NE(fs::perms::none, program & fs::perms::others_exec) << "the program is executable";
  EXPECT_EQ(contents(LISTMENU_MANPAGE), contents(prefix() / mandir / "man1/listmenu.1.gz"));
}

// README's run command, in a copy of the source tree, builds everything
// that `cmake --install` then installs, with the manifest that README's
// removal recipe reads. Before it, in a tree that has built the program
// alone, an install stops before it has installed anything.
TEST(ReleaseTree, installsWholeAfterTheRunCommandAndNotAtAllBeforeIt) {
  const lt::ScratchDir scratch;
  const fs::path copy = scratch.path() / "listmenu";
  const fs::path build = copy / "build/release";
  const fs::path prefix = scratch.path() / "prefix";
  lt::copySourceTree(LISTMENU_SOURCE_DIR, copy);
  const std::vector<std::string> install = {LISTMENU_CMAKE, "--install", build.string(), "--prefix",
                                            prefix.string()};
  // In the copy, where `--build --preset` looks for the presets.
  const auto inCopy = [&copy](std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"/usr/bin/env", "-C", copy.string()});
    return succeeds(argv);
  };
  ASSERT_TRUE(
      inCopy({LISTMENU_CMAKE, "--preset", "release", "-DCMAKE_CXX_COMPILER=" LISTMENU_CXX}));
  ASSERT_TRUE(succeeds({LISTMENU_CMAKE, "--build", build.string(), "--target", "listmenu"}));
  const ::testing::AssertionResult early = succeeds(install);
  ASSERT_FALSE(early) << "installed from a tree that had built the program alone";
  EXPECT_NE(std::string::npos, std::string(early.message()).find("nothing was installed"))
      << early.message();
  EXPECT_FALSE(fs::exists(prefix)) << "something was installed";

  ASSERT_TRUE(inCopy({LISTMENU_CMAKE, "--build", "--preset", "release"}));
  ASSERT_TRUE(succeeds(install));
  EXPECT_EQ(installedPaths(), filesUnder(prefix));
  std::set<std::string> manifest;
  std::istringstream lines(contents(build / "install_manifest.txt"));
  for (std::string line; std::getline(lines, line);) {
    manifest.insert(fs::path(line).lexically_relative(prefix).string());
  }
  EXPECT_EQ(installedPaths(), manifest);
}

// A programmer's own program needs nothing but the installed files: the
// headers to compile, listobject for the list and appobject for the commands.
TEST_F(InstalledTree, ownProgramCompilesAndLinksAgainstTheHeadersAndObjects) {
  const fs::path objects = prefix() / libdir / "listmenu";
  expectConsumerBuiltWith({"-I", (prefix() / includedir).string(),
                           (objects / "listobject.o").string(),
                           (objects / "appobject.o").string()});
}

// pkg-config, kept from every directory but the prefix's, gives the include
// flag and both objects.
TEST_F(InstalledTree, pkgConfigGivesTheFlagsThatBuildAProgram) {
  LISTMENU_NEEDS(LISTMENU_PKG_CONFIG);
  expectConsumerBuiltWith(lt::pkgConfigFlags(prefix() / libdir / "pkgconfig"));
}

// find_package finds the package under the prefix, and listmenu::app alone
// brings both objects and both headers.
TEST_F(InstalledTree, cmakePackageGivesTargetsThatBuildAProgram) {
  ASSERT_TRUE(configuresConsumer(""));
  EXPECT_NE(std::string::npos, contents(consumerBuild() / "CMakeCache.txt")
                                   .find("listmenu_DIR:PATH=" + prefix().string() + "/"))
      << "found elsewhere than in " << prefix();
  lt::expectConsumerBuilt(consumerBuild());
}

// A request for any version of the same major number, up to this one, is
// met; one for the next major version is not.
TEST_F(InstalledTree, cmakePackageMeetsRequestsForItsOwnMajorVersionAlone) {
  const std::string version = LISTMENU_VERSION;
  const int major = std::stoi(version);
  EXPECT_TRUE(configuresConsumer(std::to_string(major) + ".0"));
  EXPECT_TRUE(configuresConsumer(version));
  const ::testing::AssertionResult newer = configuresConsumer(std::to_string(major + 1) + ".0");
  ASSERT_FALSE(newer) << "version " << major + 1 << ".0 was accepted";
  EXPECT_NE(std::string::npos,
            std::string(newer.message()).find("compatible with requested version"))
      << newer.message();
}

// What `cpack -G DEB` made from this build, once for every test of the run
// (the fixture delivery.packages), unpacked with dpkg -x into a root of
// each package's own, as a user's system would install them.
class DebianPackages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(LISTMENU_PACKAGES))
        << "no packages in " << LISTMENU_PACKAGES << ": ctest makes them (delivery.packages)";
    for (const auto& entry : fs::directory_iterator(LISTMENU_PACKAGES)) {
      if (entry.path().extension() == ".deb") {
        const std::string name = entry.path().filename().string();
        files_[name.substr(0, name.find('_'))] = entry.path().string();
      }
    }
    ASSERT_EQ((std::set<std::string>{"listmenu", "listmenu-dev"}), names());
    for (const auto& [name, file] : files_) {
      fs::create_directories(root(name));
      ASSERT_TRUE(succeeds({LISTMENU_DPKG, "-x", file, root(name).string()}));
    }
  }

  [[nodiscard]] std::set<std::string> names() const {
    std::set<std::string> all;
    for (const auto& package : files_) {
      all.insert(package.first);
    }
    return all;
  }
  [[nodiscard]] const std::string& file(const std::string& name) const { return files_.at(name); }
  [[nodiscard]] fs::path root(const std::string& name) const {
    return scratch_.path() / "root" / name;
  }

  // The control file's fields, each value on one line.
  [[nodiscard]] std::map<std::string, std::string> fields(const std::string& name) const {
    std::string control;
    EXPECT_TRUE(succeeds({LISTMENU_DPKG_DEB, "-f", file(name)}, &control));
    std::map<std::string, std::string> field;
    std::istringstream lines(control);
    std::string key;
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) {
        continue;
      }
      if (line.front() == ' ') {
        field[key] += "\n" + line.substr(1);
      } else {
        key = line.substr(0, line.find(':'));
        field[key] = line.substr(line.find(": ") + 2);
      }
    }
    return field;
  }

  lt::ScratchDir scratch_;
  std::map<std::string, std::string> files_;  // by package name
};

TEST_F(DebianPackages, eachHoldsItsOwnFilesOwnedByRoot) {
  std::map<std::string, std::set<std::string>> expected;
  for (const lt::Installed& file : lt::installedFiles()) {
    expected[file.package].insert(file.mode + " ./usr/" + file.path);
  }
  for (const auto& [name, files] : expected) {
    SCOPED_TRACE(name);
    std::string listing;
    ASSERT_TRUE(succeeds({LISTMENU_DPKG_DEB, "-c", file(name)}, &listing));
    // Lines of "mode owner size date time path".
    std::set<std::string> found;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> entry = words(line);
      ASSERT_EQ(6U, entry.size()) << line;
      EXPECT_EQ("root/root", entry[1]) << line;
      if (entry[0].front() == 'd') {
        EXPECT_EQ("drwxr-xr-x", entry[0]) << line;
      } else {
        found.insert(entry[0] + " " + entry[5]);
      }
    }
    EXPECT_EQ(files, found);
  }
  EXPECT_EQ(contents(LISTMENU_MANPAGE),
            contents(root("listmenu") / "usr" / mandir / "man1/listmenu.1.gz"));
}

// The Depends of each: the C++ runtime that dpkg-shlibdeps found the program
// to need, and for the objects the development package of the standard
// library they were compiled against.
TEST_F(DebianPackages, eachNamesTheVersionItsSynopsisAndWhatItNeeds) {
  std::string architecture;
  ASSERT_TRUE(succeeds({LISTMENU_DPKG, "--print-architecture"}, &architecture));
  for (const std::string& name : names()) {
    SCOPED_TRACE(name);
    auto field = fields(name);
    EXPECT_EQ(name, field["Package"]);
    EXPECT_EQ(LISTMENU_VERSION, field["Version"]);
    EXPECT_EQ(architecture, field["Architecture"] + "\n");
  }

  const auto synopsis = [](const std::string& description) {
    return description.substr(0, description.find('\n'));
  };
  auto program = fields("listmenu");
  EXPECT_EQ(LISTMENU_DESCRIPTION, synopsis(program["Description"]));
  EXPECT_EQ("utils", program["Section"]);
  // "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 5)": the packages,
  // with whatever versions dpkg-shlibdeps found the program to need.
  std::set<std::string> depends;
  std::istringstream list(program["Depends"]);
  for (std::string item; std::getline(list >> std::ws, item, ',');) {
    depends.insert(item.substr(0, item.find(' ')));
  }
  EXPECT_EQ((std::set<std::string>{"libc6", "libgcc-s1", "libstdc++6"}), depends)
      << program["Depends"];
  EXPECT_NE(std::string::npos, program["Depends"].find("libstdc++6 (>= ")) << "with a version";

  auto objects = fields("listmenu-dev");
#ifdef _GLIBCXX_RELEASE
  EXPECT_EQ("libstdc++-" + std::to_string(_GLIBCXX_RELEASE) + "-dev", objects["Depends"]);
#else
  EXPECT_EQ("", objects["Depends"]) << "no package known for another library";
#endif
  EXPECT_EQ("libdevel", objects["Section"]);
  EXPECT_EQ("listmenu", objects["Source"]);
  EXPECT_NE(synopsis(program["Description"]), synopsis(objects["Description"]))
      << "a synopsis of its own";
}

// /usr/share/doc/<package>: the licence whole, in Debian's copyright format
// (whose name for MIT is Expat, each line indented and each empty one a
// "."), and the changelog, whose latest entry is this version's.
TEST_F(DebianPackages, eachCarriesTheLicenceAndAChangelogOfItsVersion) {
  std::istringstream licence(contents(fs::path(LISTMENU_SOURCE_DIR) / "LICENSE"));
  std::string holder;
  std::string terms;
  for (std::string line; std::getline(licence, line);) {
    if (line.rfind("Copyright (c) ", 0) == 0) {
      holder = line.substr(14);
    } else if (!holder.empty() && !(terms.empty() && line.empty())) {
      terms += (line.empty() ? " ." : " " + line) + "\n";
    }
  }
  ASSERT_FALSE(holder.empty()) << "LICENSE has no copyright line";
  const std::string expected =
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
      "Upstream-Name: listmenu\n"
      "\n"
      "Files: *\n"
      "Copyright: " +
      holder +
      "\n"
      "License: Expat\n" +
      terms;
  for (const std::string& name : names()) {
    SCOPED_TRACE(name);
    const fs::path doc = root(name) / "usr" / docdir / name;
    EXPECT_EQ(expected, contents(doc / "copyright"));
    std::string changelog;
    ASSERT_TRUE(succeeds({LISTMENU_GZIP, "-dc", (doc / "changelog.gz").string()}, &changelog));
    EXPECT_EQ(0U, changelog.find("listmenu (" LISTMENU_VERSION ") ")) << changelog;
  }
}

// The packaged .pc file names /usr plainly, as a distribution's do, so
// that pkg-config leaves the system's include directory out of the flags
// and names the objects where the package puts them. Under a sysroot,
// that of a staged or a cross build, every path has the sysroot in front,
// and the flags build a program against the files there.
TEST_F(DebianPackages, pkgConfigFileNamesTheSystemsOwnDirectoriesUnderAnySysroot) {
  LISTMENU_NEEDS(LISTMENU_PKG_CONFIG);
  const fs::path directory = root("listmenu-dev") / "usr" / libdir / "pkgconfig";
  EXPECT_NE(std::string::npos, contents(directory / "listmenu.pc").find("\nprefix=/usr\n"));
  const std::string objects = "/usr/" + libdir + "/listmenu";
  EXPECT_EQ((std::vector<std::string>{"-L" + objects, objects + "/appobject.o",
                                      objects + "/listobject.o"}),
            lt::pkgConfigFlags(directory));
  const std::string staged = root("listmenu-dev").string();
  const std::vector<std::string> flagsThere = lt::pkgConfigFlags(directory, staged);
  EXPECT_EQ((std::vector<std::string>{"-I" + staged + "/usr/" + includedir, "-L" + staged + objects,
                                      staged + objects + "/appobject.o",
                                      staged + objects + "/listobject.o"}),
            flagsThere);
  lt::expectConsumerBuiltIn(scratch_.path(), flagsThere);
}

TEST_F(DebianPackages, passLintianWithNoErrorOrWarning) {
  LISTMENU_NEEDS(LISTMENU_LINTIAN);
  ASSERT_TRUE(succeeds(
      {LISTMENU_LINTIAN, "--fail-on", "error,warning", file("listmenu"), file("listmenu-dev")}));
}

// The packaged program is the program: every session of the transcript table
// comes out of it byte for byte.
TEST_F(DebianPackages, unpackedProgramAnswersEveryTranscript) {
  LISTMENU_NEEDS(LISTMENU_STRACE, LISTMENU_NO_MEMORY);
  const std::string program = (root("listmenu") / "usr" / bindir / "listmenu").string();
  for (const auto& transcript : lt::loadTranscripts(LISTMENU_TRANSCRIPTS)) {
    SCOPED_TRACE(transcript.name);
    lt::expectTranscript(transcript, program, LISTMENU_STRACE, LISTMENU_NO_MEMORY);
  }
}

}  // namespace
