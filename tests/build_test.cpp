// SPDX-License-Identifier: MIT
//
// The product built again from this source tree, in scratch trees of the
// test's own: every target on its own from a clean tree, with either
// generator, one job and many; a project of someone else's that takes it in
// as a subproject; configures that miss tools; and the Debian packages made
// twice, from copies of the tree in other folders, by the package preset
// and by a plain configure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "compile_commands.h"
#include "configure.h"
#include "consumer.h"
#include "files.h"
#include "process.h"
#include "skip.h"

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

// A build with one job, or with as many as the build tool starts of its own
// accord (make without a limit, Ninja by the machine's processors).
struct Build {
  lt::Generator generator;
  std::string name;  // the generator's, for the test's
  bool oneJob;
  [[nodiscard]] std::string label() const { return name + (oneJob ? "_oneJob" : "_toolsOwnJobs"); }
};

const lt::Generator ninja{"Ninja", LISTMENU_NINJA};

void PrintTo(const Build& build, std::ostream* out) { *out << build.label(); }

class EachTarget : public ::testing::TestWithParam<Build> {};

// Each target builds on its own after a clean, leaves its products where
// they are documented and builds none of the others. The objects are
// placed by a command that depends on another target's compilation, which
// only a generator that orders the two targets gets right.
TEST_P(EachTarget, buildsFromACleanTreeAndLeavesOnlyItsProducts) {
  const Build& build = GetParam();
  if (build.generator.program.empty()) {
    GTEST_SKIP() << "needs the build tool of " << build.generator.name
                 << ", which this build did not find or does not look for";
  }
  const lt::ScratchDir tree;
  ASSERT_TRUE(lt::configures(LISTMENU_SOURCE_DIR, tree.path(),
                             {"-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"}, nullptr,
                             build.generator));
  for (const Target& target : targets) {
    SCOPED_TRACE("target " + target.name);
    std::vector<std::string> argv = {LISTMENU_CMAKE, "--build",   tree.path().string(),
                                     "--target",     target.name, "--clean-first",
                                     "--parallel"};
    if (build.oneJob) {
      argv.emplace_back("1");
    }
    ASSERT_TRUE(lt::succeeds(argv));
    for (const std::string& product : products) {
      EXPECT_EQ(target.leaves.count(product) == 1, fs::exists(tree.path() / product)) << product;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Generators, EachTarget,
                         ::testing::Values(Build{lt::makefiles, "UnixMakefiles", true},
                                           Build{lt::makefiles, "UnixMakefiles", false},
                                           Build{ninja, "Ninja", true},
                                           Build{ninja, "Ninja", false}),
                         [](const ::testing::TestParamInfo<Build>& build) {
                           return build.param.label();
                         });

// tests/consumer, configured with this tree as its subproject, and built.
// The parent has CMake modules of its own on its module path under the
// names of every one of listmenu's, each guarded as such modules are, so
// that a listmenu that found its modules by name would get the parent's.
class Subproject : public ::testing::Test {
 protected:
  void SetUp() override {
    LISTMENU_NEEDS(LISTMENU_MAKE);
    const fs::path modules = scratch_.path() / "modules";
    fs::create_directories(modules);
    for (const auto& entry : fs::directory_iterator(fs::path(LISTMENU_SOURCE_DIR) / "cmake")) {
      if (entry.path().extension() == ".cmake") {
        std::ofstream(modules / entry.path().filename()) << "include_guard(GLOBAL)\n";
      }
    }
    ASSERT_TRUE(lt::configures(lt::consumer, build(),
                               {"-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON",
                                "-DCMAKE_MODULE_PATH=" + modules.string(),
                                "-DFETCHCONTENT_SOURCE_DIR_LISTMENU=" LISTMENU_SOURCE_DIR,
                                "-DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=NEVER"},
                               &configured_));
    ASSERT_TRUE(lt::succeeds({LISTMENU_CMAKE, "--build", build().string()}));
  }

  [[nodiscard]] fs::path build() const { return scratch_.path() / "build"; }

  lt::ScratchDir scratch_;
  std::string configured_;  // what the parent's configure said
};

// listmenu::app and <listmenu/appImplement.h>, as from the installed package.
TEST_F(Subproject, linksTheTwoObjectsIntoAProgramOfItsOwn) {
  std::string output;
  ASSERT_TRUE(lt::succeeds({(build() / "consumer").string()}, &output));
  EXPECT_EQ(lt::consumerOutput, output);
}

TEST_F(Subproject, getsNoTestsWarningsAsErrorsInstallRulesOrProgramOfOurs) {
  // The parent's own quiet package is the parent's to report, and listmenu
  // looks for no tool when it is a subproject.
  EXPECT_EQ(std::string::npos, configured_.find("Checks that do not run")) << configured_;
  EXPECT_EQ(std::string::npos, configured_.find("ConsumerOptionalTool")) << configured_;

  std::string tests;
  ASSERT_TRUE(lt::succeeds({LISTMENU_CTEST, "--test-dir", build().string(), "-N"}, &tests));
  EXPECT_NE(std::string::npos, tests.find("Total Tests: 0")) << tests;

  // listmenu's own -Werror as a whole word, not a packager's
  // -Werror=format-security from CXXFLAGS.
  const std::string commands = lt::contents(build() / "compile_commands.json");
  EXPECT_FALSE(std::regex_search(commands, std::regex(R"((^|[\s"])-Werror([\s"]|$))"))) << commands;

  const fs::path prefix = scratch_.path() / "prefix";
  ASSERT_TRUE(
      lt::succeeds({LISTMENU_CMAKE, "--install", build().string(), "--prefix", prefix.string()}));
  EXPECT_EQ((std::set<std::string>{"bin/consumer"}), lt::filesUnder(prefix));

  for (const char* product : {"listmenu", "listmenu.1.gz", "listobject.o"}) {
    EXPECT_FALSE(fs::exists(build() / "_deps/listmenu-build" / product)) << product;
  }
}

// The list and the commands compile with listmenu's own flags, which the
// parent's namesake modules must not have replaced.
TEST_F(Subproject, compilesTheObjectsWithTheProjectsOwnFlags) {
  const std::string database = (build() / "compile_commands.json").string();
  for (const char* unit : {"llADT.cpp", "appImplement.cpp"}) {
    const std::string command = lt::compileCommand(database, unit);
    for (const char* flag : {"-Wall", "-Wconversion", "-fstack-protector-strong", "-fPIC"}) {
      EXPECT_NE(std::string::npos, command.find(std::string(" ") + flag + " "))
          << unit << " without " << flag << ":\n"
          << command;
    }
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

// A configure of this tree in a scratch tree of its own, with the lint
// checks, that cannot find the tools in `left_out`: it is given where
// everything else that this build found is, as -D options, and kept from
// searching the machine.
class MissingTools : public ::testing::Test {
 protected:
  void SetUp() override { LISTMENU_NEEDS(LISTMENU_MAKE); }

  [[nodiscard]] ::testing::AssertionResult configuresWithout(
      const std::set<std::string>& left_out, const std::vector<std::string>& more = {},
      std::string* output = nullptr) const {
    std::vector<std::string> options = {"-DCMAKE_BUILD_TYPE=Release",
                                        "-DBUILD_TESTING=ON",
                                        "-DLISTMENU_LINT=ON",
                                        "-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF",
                                        "-DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF",
                                        "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"};
    for (const std::string& option : foundHere()) {
      if (left_out.count(option.substr(2, option.find(':') - 2)) == 0) {
        options.push_back(option);
      }
    }
    options.insert(options.end(), more.begin(), more.end());
    return lt::configures(LISTMENU_SOURCE_DIR, tree_.path(), options, output);
  }

  // What ctest says of the tests whose names match `regex`, run in the tree.
  [[nodiscard]] std::string ctest(const std::string& regex) const {
    std::string said;
    EXPECT_TRUE(
        lt::succeeds({LISTMENU_CTEST, "--test-dir", tree_.path().string(), "-R", regex}, &said));
    return said;
  }

  lt::ScratchDir tree_;
};

// How the configure's summary names a missing tool: with its package, then
// the checks that need it.
const std::string withoutGTest = " * GTest, Debian package libgtest-dev\n   every test binary\n";
const std::string withoutMandoc = " * mandoc, Debian package mandoc\n   lint.manpage_mandoc\n";

// The configure goes through, and names both at its end; the checks that
// need them are still in the list, and ctest reports them as skipped, at
// each and again after the run. Without GoogleTest, each test binary stands
// in for its tests.
TEST_F(MissingTools, skipTheChecksThatNeedThemAndSayWhich) {
  std::string said;
  ASSERT_TRUE(configuresWithout({"GTest_DIR", "LISTMENU_MANDOC"}, {}, &said));
  EXPECT_NE(std::string::npos, said.find(withoutGTest)) << said;
  EXPECT_NE(std::string::npos, said.find(withoutMandoc)) << said;
  EXPECT_NE(std::string::npos, said.find("(./tests/prepare.sh installs them all):")) << said;

  // With one check that runs, for ctest to list those that did not after it.
  const std::string ran = ctest("^(list_test|dialogue_test|lint[.]manpage_mandoc|lint[.]licence)$");
  for (const char* check : {"list_test", "dialogue_test", "lint.manpage_mandoc"}) {
    const std::string name = std::string(" ") + check + " ";
    EXPECT_TRUE(std::regex_search(ran, std::regex(name + "[.]+[*]+Skipped "))) << check << " in\n"
                                                                               << ran;
    EXPECT_TRUE(std::regex_search(ran, std::regex(" - " + std::string(check) + " \\(Skipped\\)")))
        << check << " in\n"
        << ran;
  }
}

// A test binary that is built, but whose tool is missing, has the cases
// that need the tool skip themselves, and the others run as they are.
TEST_F(MissingTools, skipTheCasesOfABuiltBinaryThatNeedThem) {
  ASSERT_TRUE(configuresWithout({"LISTMENU_STRACE"}));
  ASSERT_TRUE(lt::succeeds(
      {LISTMENU_CMAKE, "--build", tree_.path().string(), "--target", "dialogue_test"}));
  const std::string ran =
      ctest("^Dialogue(UnderFaults)?[.](short_write_is_continued|quit_at_first_menu)$");
  EXPECT_TRUE(std::regex_search(
      ran, std::regex(" DialogueUnderFaults.short_write_is_continued [.]+[*]+Skipped ")))
      << ran;
  EXPECT_TRUE(std::regex_search(ran, std::regex(" Dialogue.quit_at_first_menu [.]+ +Passed")))
      << ran;
}

// With the strict option, as in the presets, the configure stops instead,
// and names every missing tool at once.
TEST_F(MissingTools, stopTheStrictConfigureNamingEveryOne) {
  const ::testing::AssertionResult configured =
      configuresWithout({"GTest_DIR", "LISTMENU_MANDOC"}, {"-DLISTMENU_REQUIRE_TEST_TOOLS=ON"});
  ASSERT_FALSE(configured) << "the strict configure went through";
  const std::string said = configured.message();
  EXPECT_NE(std::string::npos, said.find(withoutGTest)) << said;
  EXPECT_NE(std::string::npos, said.find(withoutMandoc)) << said;
  EXPECT_NE(std::string::npos, said.find("REQUIRED package(s) are missing")) << said;
}

// The packages that `cpack -G DEB` makes in `build`, a tree configured from
// a copy of the source tree at `copy` with `options` and built, by file name.
std::map<std::string, fs::path> packagesBuiltIn(const fs::path& copy, const fs::path& build,
                                                const std::vector<std::string>& options) {
  lt::copySourceTree(LISTMENU_SOURCE_DIR, copy);
  EXPECT_TRUE(lt::configures(copy, build, options));
  EXPECT_TRUE(lt::succeeds({LISTMENU_CMAKE, "--build", build.string()}));
  EXPECT_TRUE(lt::succeeds({LISTMENU_CPACK, "-G", "DEB", "--config",
                            (build / "CPackConfig.cmake").string(), "-B", build.string()}));
  std::map<std::string, fs::path> packages;
  for (const auto& entry : fs::directory_iterator(build)) {
    if (entry.path().extension() == ".deb") {
      packages[entry.path().filename().string()] = entry.path();
    }
  }
  return packages;
}

// Two builds of one commit, from copies of the tree in folders of other
// names and depths, the second copied and built a second after the first
// was done, so that every file of it is newer: the packages are the same
// bytes. Their files carry the last commit's time, and no build path gets
// into the program or the objects. The first is the package preset's, the
// second a plain configure's, with no build type and the default prefix,
// /usr/local, whose packages lintian passes too; without the tests, which
// the packages do not hold.
TEST(Packages, twoBuildsInOtherFoldersAtOtherTimesGiveTheSameBytes) {
  LISTMENU_NEEDS(LISTMENU_MAKE, LISTMENU_DPKG, LISTMENU_DPKG_DEB, LISTMENU_FILE,
                 LISTMENU_DPKG_SHLIBDEPS, LISTMENU_LINTIAN);
  if (!fs::exists(fs::path(LISTMENU_SOURCE_DIR) / ".git") &&
      std::getenv("SOURCE_DATE_EPOCH") == nullptr) {
    GTEST_SKIP() << "neither a commit nor SOURCE_DATE_EPOCH gives the packages' time";
  }
  const lt::ScratchDir scratch;
  const fs::path preset = scratch.path() / "a";
  const auto first = packagesBuiltIn(preset, preset / "build/package", {"--preset=package"});
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const fs::path plain = scratch.path() / "other/folder/listmenu-copy";
  const auto second = packagesBuiltIn(plain, plain / "b", {"-DBUILD_TESTING=OFF"});
  ASSERT_EQ(2U, first.size()) << "the two packages";
  ASSERT_EQ(first.size(), second.size());
  std::vector<std::string> lint = {LISTMENU_LINTIAN, "--fail-on", "error,warning"};
  for (const auto& [name, file] : first) {
    const auto again = second.find(name);
    ASSERT_NE(second.end(), again) << name << " was made once";
    EXPECT_TRUE(lt::contents(file) == lt::contents(again->second))
        << name << " differs between the two builds";
    lint.push_back(again->second.string());
  }
  EXPECT_TRUE(lt::succeeds(lint));
}

}  // namespace
