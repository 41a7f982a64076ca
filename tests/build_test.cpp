// SPDX-License-Identifier: MIT
//
// The product built again from this source tree, in scratch trees of the
// test's own: every target on its own from a clean tree, with either
// generator, one job and many; a project of someone else's that takes it in
// as a subproject; configures that miss a tool; and the Debian packages made
// twice, from copies of the tree in other folders.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;
namespace lt = listmenu::test;

// The files that the product's targets leave at the top of the build tree,
// where the documentation promises them.
const std::set<std::string> products = {"listmenu", "listobject.o", "appobject.o", "listmenu.1.gz",
                                        "changelog.gz"};

struct Target {
  std::string name;
  std::set<std::string> leaves;  // of the products; the others must not be built
};

const std::vector<Target> targets = {
    {"all", products},
    {"listmenu", {"listmenu"}},
    {"listobject", {}},
    {"appobject", {}},
    {"listmenu_objects", {"listobject.o", "appobject.o"}},
    {"listmenu_manpage", {"listmenu.1.gz"}},
    {"listmenu_changelog", {"changelog.gz"}},
};

struct Generator {
  std::string name;
  std::string program;
  std::string label;  // for the test's name
};

const std::vector<Generator> generators = {
    {"Unix Makefiles", LISTMENU_MAKE, "UnixMakefiles"},
    {"Ninja", LISTMENU_NINJA, "Ninja"},
};

// Configures `source` into `build` with the compiler of this build.
::testing::AssertionResult configures(const fs::path& source, const fs::path& build,
                                      const Generator& generator,
                                      const std::vector<std::string>& options = {}) {
  std::vector<std::string> argv = {LISTMENU_CMAKE,
                                   "-S",
                                   source.string(),
                                   "-B",
                                   build.string(),
                                   "-G",
                                   generator.name,
                                   "-DCMAKE_MAKE_PROGRAM=" + generator.program,
                                   "-DCMAKE_CXX_COMPILER=" LISTMENU_CXX,
                                   "-DCMAKE_BUILD_TYPE=Release"};
  argv.insert(argv.end(), options.begin(), options.end());
  return lt::runs(argv);
}

struct Build {
  Generator generator;
  int jobs;
};

void PrintTo(const Build& build, std::ostream* out) {
  *out << build.generator.name << ", " << build.jobs << " jobs";
}

class EachTarget : public ::testing::TestWithParam<Build> {};

// Each target builds on its own after a clean, leaves its products where
// they are documented and builds none of the others. The objects are
// placed by a command that depends on another target's compilation, which
// only a generator that orders the two targets gets right.
TEST_P(EachTarget, buildsFromACleanTreeAndLeavesOnlyItsProducts) {
  const Build& build = GetParam();
  const lt::ScratchDir tree;
  ASSERT_TRUE(
      configures(LISTMENU_SOURCE_DIR, tree.path(), build.generator, {"-DBUILD_TESTING=OFF"}));
  for (const Target& target : targets) {
    SCOPED_TRACE("target " + target.name);
    ASSERT_TRUE(lt::runs({LISTMENU_CMAKE, "--build", tree.path().string(), "--target", target.name,
                          "--clean-first", "--parallel", std::to_string(build.jobs)}));
    for (const std::string& product : products) {
      EXPECT_EQ(target.leaves.count(product) == 1, fs::exists(tree.path() / product)) << product;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(generators, EachTarget,
                         ::testing::Values(Build{generators[0], 1}, Build{generators[0], 8},
                                           Build{generators[1], 1}, Build{generators[1], 8}),
                         [](const ::testing::TestParamInfo<Build>& build) {
                           return build.param.generator.label + "_jobs" +
                                  std::to_string(build.param.jobs);
                         });

// tests/consumer, configured and built with its own tests asked for.
class Subproject : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(configures(fs::path(LISTMENU_SOURCE_DIR) / "tests/consumer", build(), generators[0],
                           {"-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"}));
    ASSERT_TRUE(lt::runs({LISTMENU_CMAKE, "--build", build().string(), "--parallel", "8"}));
  }

  [[nodiscard]] fs::path build() const { return scratch_.path() / "build"; }

  lt::ScratchDir scratch_;
};

TEST_F(Subproject, linksTheTwoObjectsIntoAProgramOfItsOwn) {
  std::string output;
  ASSERT_TRUE(lt::runs({(build() / "consumer").string()}, &output));
  EXPECT_EQ("inserting at front\ninserting at front\nThe list:\n-2\n7\nThe list:\n", output);
}

TEST_F(Subproject, getsNoTestsWarningsAsErrorsInstallRulesOrProgramOfOurs) {
  std::string tests;
  ASSERT_TRUE(lt::runs({LISTMENU_CTEST, "--test-dir", build().string(), "-N"}, &tests));
  EXPECT_NE(std::string::npos, tests.find("Total Tests: 0")) << tests;

  const std::string commands = lt::contents(build() / "compile_commands.json");
  EXPECT_NE(std::string::npos, commands.find("llADT.cpp")) << "the list was compiled";
  EXPECT_EQ(std::string::npos, commands.find("-Werror")) << commands;

  const fs::path prefix = scratch_.path() / "prefix";
  ASSERT_TRUE(
      lt::runs({LISTMENU_CMAKE, "--install", build().string(), "--prefix", prefix.string()}));
  EXPECT_EQ((std::set<std::string>{"bin/consumer"}), lt::filesUnder(prefix));

  for (const char* product : {"listmenu", "listmenu.1.gz", "listobject.o"}) {
    EXPECT_FALSE(fs::exists(build() / "listmenu" / product)) << product;
  }
}

// What this build's configure found, as -D options: every program it looked
// for (LISTMENU_*:FILEPATH) and where GoogleTest's CMake package lies.
std::vector<std::string> foundHere() {
  static const std::regex found(R"(^((LISTMENU_[A-Z_]+):FILEPATH|GTest_DIR:PATH)=(.+)$)");
  std::vector<std::string> options;
  std::ifstream cache(std::string(LISTMENU_BUILD_DIR) + "/CMakeCache.txt");
  std::smatch match;
  for (std::string line; std::getline(cache, line);) {
    if (std::regex_match(line, match, found)) {
      options.push_back("-D" + line);
    }
  }
  return options;
}

struct Missing {
  std::string variable;  // what the configure is not given, and cannot find
  std::string line;      // what it must say
};

void PrintTo(const Missing& missing, std::ostream* out) { *out << missing.variable; }

class MissingTool : public ::testing::TestWithParam<Missing> {};

// Given where everything else is, and kept from searching the machine, the
// configure cannot find the one tool left out: it stops and says in one
// line which package to install and which option does without it.
TEST_P(MissingTool, stopsTheConfigureNamingThePackageAndTheOption) {
  const Missing& missing = GetParam();
  std::vector<std::string> options = {
      "-DBUILD_TESTING=ON", "-DLISTMENU_LINT=ON", "-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF",
      "-DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF", "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"};
  bool given = false;
  for (const std::string& option : foundHere()) {
    if (option.rfind("-D" + missing.variable + ":", 0) == 0) {
      given = true;
    } else {
      options.push_back(option);
    }
  }
  if (!given) {
    GTEST_SKIP() << "this build did not look for " << missing.variable;
  }
  const lt::ScratchDir tree;
  const ::testing::AssertionResult configured =
      configures(LISTMENU_SOURCE_DIR, tree.path(), generators[1], options);
  ASSERT_FALSE(configured) << "the configure went through without " << missing.variable;
  const std::string said = configured.message();
  EXPECT_NE(std::string::npos, said.find("\n   " + missing.line + "\n")) << said;
}

INSTANTIATE_TEST_SUITE_P(
    configure, MissingTool,
    ::testing::Values(Missing{"LISTMENU_VALGRIND",
                              "valgrind not found: install the Debian package valgrind, "
                              "or configure with -DBUILD_TESTING=OFF"},
                      Missing{"GTest_DIR",
                              "GTest not found: install the Debian package libgtest-dev, or "
                              "configure with -DBUILD_TESTING=OFF"},
                      Missing{"LISTMENU_MANDOC",
                              "mandoc not found: install the Debian package mandoc, or "
                              "configure with -DLISTMENU_LINT=OFF"}),
    [](const ::testing::TestParamInfo<Missing>& missing) { return missing.param.variable; });

// The source tree as a newcomer has it, copied to `copy`: everything but
// the build trees under build/.
void copySourceTree(const fs::path& copy) {
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(LISTMENU_SOURCE_DIR)) {
    if (entry.path().filename() != "build") {
      fs::copy(entry.path(), copy / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
  }
}

// The bytes of each package that the package preset's build makes in a copy
// of the source tree at `copy`, by file name.
std::map<std::string, std::string> packagesBuiltIn(const fs::path& copy) {
  copySourceTree(copy);
  const fs::path build = copy / "build/package";
  EXPECT_TRUE(
      lt::runs({LISTMENU_CMAKE, "-S", copy.string(), "--preset", "package",
                "-DCMAKE_CXX_COMPILER=" LISTMENU_CXX, "-DCMAKE_MAKE_PROGRAM=" LISTMENU_MAKE}));
  EXPECT_TRUE(lt::runs({LISTMENU_CMAKE, "--build", build.string(), "--parallel", "8"}));
  EXPECT_TRUE(lt::runs({LISTMENU_CPACK, "-G", "DEB", "--config",
                        (build / "CPackConfig.cmake").string(), "-B", build.string()}));
  std::map<std::string, std::string> packages;
  for (const auto& entry : fs::directory_iterator(build)) {
    if (entry.path().extension() == ".deb") {
      packages[entry.path().filename().string()] = lt::contents(entry.path());
    }
  }
  return packages;
}

// Two builds of one commit, from copies of the tree in folders of other
// names and depths, the second copied and built a second after the first
// was done, so that every file of it is newer: the packages are the same
// bytes. Their files carry the last commit's time, and no build path gets
// into the program or the objects.
TEST(Packages, twoBuildsInOtherFoldersAtOtherTimesGiveTheSameBytes) {
  if (!fs::exists(fs::path(LISTMENU_SOURCE_DIR) / ".git") &&
      std::getenv("SOURCE_DATE_EPOCH") == nullptr) {
    GTEST_SKIP() << "neither a commit nor SOURCE_DATE_EPOCH gives the packages' time";
  }
  const lt::ScratchDir scratch;
  const auto first = packagesBuiltIn(scratch.path() / "a");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto second = packagesBuiltIn(scratch.path() / "other/folder/listmenu-copy");
  ASSERT_EQ(2U, first.size()) << "the two packages";
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    const auto again = second.find(name);
    ASSERT_NE(second.end(), again) << name << " was made once";
    EXPECT_TRUE(bytes == again->second) << name << " differs between the two builds";
  }
}

}  // namespace
