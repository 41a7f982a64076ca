// SPDX-License-Identifier: MIT
//
// What the build hands over: the tree that `cmake --install` makes, a program
// of one's own compiled against it, and the Debian package with what it
// holds, what it needs and what its program does once unpacked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "scratch.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;
namespace lt = listmenu::test;
using lt::contents;
using lt::filesUnder;
using lt::runs;

const std::string bindir = LISTMENU_INSTALL_BINDIR;
const std::string mandir = LISTMENU_INSTALL_MANDIR;
const std::string includedir = LISTMENU_INSTALL_INCLUDEDIR;
const std::string libdir = LISTMENU_INSTALL_LIBDIR;

// Both components installed into a prefix of their own, one at a time, so
// that the test shows which component each file belongs to and leaves the
// build tree's install_manifest.txt of a real installation alone.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* component : {"runtime", "development"}) {
      ASSERT_TRUE(runs({LISTMENU_CMAKE, "--install", LISTMENU_BUILD_DIR, "--prefix",
                        prefix_.path().string(), "--component", component}));
    }
  }

  lt::ScratchDir prefix_;
};

TEST_F(InstalledTree, placesEachFileInItsDocumentedDirectory) {
  const std::set<std::string> expected = {
      bindir + "/listmenu",
      mandir + "/man1/listmenu.1.gz",
      includedir + "/listmenu/llADT.h",
      includedir + "/listmenu/appImplement.h",
      libdir + "/listmenu/listobject.o",
      libdir + "/listmenu/appobject.o",
  };
  EXPECT_EQ(expected, filesUnder(prefix_.path()));
  const auto program = fs::status(prefix_.path() / bindir / "listmenu").permissions();
  EXPECT_NE(fs::perms::none, program & fs::perms::others_exec) << "the program is executable";
  EXPECT_EQ(contents(LISTMENU_MANPAGE), contents(prefix_.path() / mandir / "man1/listmenu.1.gz"));
}

// A programmer's own program needs nothing but the installed files: the
// headers to compile, listobject for the list and appobject for the commands.
TEST_F(InstalledTree, ownProgramCompilesAndLinksAgainstTheHeadersAndObjects) {
  const fs::path source = prefix_.path() / "mine.cpp";
  std::ofstream(source) << "#include <listmenu/appImplement.h>\n"
                           "int main() {\n"
                           "  MyList<int> list; list.Insert(7); list.Insert(-2); list.Traverse(); "
                           "myApp().traverse(); }\n";
  const fs::path objects = prefix_.path() / libdir / "listmenu";
  const fs::path program = prefix_.path() / "mine";
  ASSERT_TRUE(runs({LISTMENU_CXX, "-std=c++17", "-I", (prefix_.path() / includedir).string(),
                    source.string(), (objects / "listobject.o").string(),
                    (objects / "appobject.o").string(), "-o", program.string()}));
  std::string output;
  ASSERT_TRUE(runs({program.string()}, &output));
  EXPECT_EQ("inserting at front\ninserting at front\nThe list:\n-2\n7\nThe list:\n", output);
}

// The package that `cpack -G DEB` makes from this build, and its contents
// unpacked with dpkg -x, as a user's system would install them.
class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runs({LISTMENU_CPACK, "-G", "DEB", "--config",
                      std::string(LISTMENU_BUILD_DIR) + "/CPackConfig.cmake", "-B",
                      scratch_.path().string()}));
    for (const auto& entry : fs::directory_iterator(scratch_.path())) {
      if (entry.path().extension() == ".deb") {
        ASSERT_TRUE(package_.empty()) << "one package, not two";
        package_ = entry.path().string();
      }
    }
    ASSERT_FALSE(package_.empty()) << "cpack left no .deb in " << scratch_.path();
    ASSERT_TRUE(runs({LISTMENU_DPKG, "-x", package_, root().string()}));
  }

  [[nodiscard]] fs::path root() const { return scratch_.path() / "root"; }

  lt::ScratchDir scratch_;
  std::string package_;
};

TEST_F(DebianPackage, holdsTheProgramAndTheManualPageAlone) {
  std::string listing;
  ASSERT_TRUE(runs({LISTMENU_DPKG_DEB, "-c", package_}, &listing));
  // Lines of "mode owner size date time path".
  std::set<std::string> files;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string mode, owner, size, date, time, path;
    words >> mode >> owner >> size >> date >> time >> path;
    if (mode.front() == 'd') {
      EXPECT_EQ("drwxr-xr-x root/root", mode + " " + owner) << path;
    } else {
      files.insert(mode + " " + owner + " " + path);
    }
  }
  const std::set<std::string> expected = {
      "-rwxr-xr-x root/root ./usr/" + bindir + "/listmenu",
      "-rw-r--r-- root/root ./usr/" + mandir + "/man1/listmenu.1.gz",
  };
  EXPECT_EQ(expected, files);
  EXPECT_EQ(contents(LISTMENU_MANPAGE), contents(root() / "usr" / mandir / "man1/listmenu.1.gz"));
}

TEST_F(DebianPackage, namesTheProjectVersionAndDependsOnTheCppRuntime) {
  std::string fields;
  ASSERT_TRUE(
      runs({LISTMENU_DPKG_DEB, "-f", package_, "Package", "Version", "Architecture", "Depends"},
           &fields));
  std::map<std::string, std::string> field;
  std::istringstream lines(fields);
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(": ");
    field[line.substr(0, colon)] = line.substr(colon + 2);
  }
  std::string architecture;
  ASSERT_TRUE(runs({LISTMENU_DPKG, "--print-architecture"}, &architecture));
  EXPECT_EQ("listmenu", field["Package"]);
  EXPECT_EQ(LISTMENU_VERSION, field["Version"]);
  EXPECT_EQ(architecture, field["Architecture"] + "\n");

  // "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 5)": the packages,
  // with whatever versions dpkg-shlibdeps found the program to need.
  std::set<std::string> depends;
  std::istringstream list(field["Depends"]);
  for (std::string item; std::getline(list >> std::ws, item, ',');) {
    depends.insert(item.substr(0, item.find(' ')));
  }
  EXPECT_EQ((std::set<std::string>{"libc6", "libgcc-s1", "libstdc++6"}), depends)
      << field["Depends"];
  EXPECT_NE(std::string::npos, field["Depends"].find("libstdc++6 (>= ")) << "with a version";

  std::string description;
  ASSERT_TRUE(runs({LISTMENU_DPKG_DEB, "-f", package_, "Description"}, &description));
  EXPECT_EQ(LISTMENU_DESCRIPTION, description.substr(0, description.find('\n')));
}

// The packaged program is the program: every session of the transcript table
// comes out of it byte for byte.
TEST_F(DebianPackage, unpackedProgramAnswersEveryTranscript) {
  const std::string program = (root() / "usr" / bindir / "listmenu").string();
  for (const auto& transcript : lt::loadTranscripts(LISTMENU_TRANSCRIPTS)) {
    SCOPED_TRACE(transcript.name);
    lt::expectTranscript(transcript, program);
  }
}

}  // namespace
