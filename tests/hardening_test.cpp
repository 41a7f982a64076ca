// SPDX-License-Identifier: MIT
//
// The hardening of the release build, read back from the program with
// readelf and from the commands that compiled each unit, so that a change to
// the flags cannot drop any of it unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "compile_commands.h"
#include "configure.h"
#include "files.h"
#include "process.h"

namespace {

namespace lt = listmenu::test;

std::string readelf(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {LISTMENU_READELF, "--wide"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::string shown;
  EXPECT_TRUE(lt::succeeds(argv, &shown));
  return shown;
}

bool has(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

// What readelf shows of each hardening in the program: the section it
// reads and a pattern that one of its lines must match.
struct Mark {
  std::string label;  // for the test's name
  std::string section;
  std::vector<std::string> anyOf;  // one is enough
};

void PrintTo(const Mark& mark, std::ostream* out) { *out << mark.section; }

const std::vector<Mark> marks = {
    // Position independent: loaded anywhere, as the address layout is randomised.
    {"positionIndependentType", "--file-header", {R"(Type:\s+DYN\b)"}},
    {"positionIndependentFlag", "--dynamic", {R"(\(FLAGS_1\).*\bPIE\b)"}},
    // Full RELRO: every relocation is resolved at start (BIND_NOW), and then
    // the segment that holds them, the GOT included, is made read-only.
    {"relroSegment", "--program-headers", {R"(\bGNU_RELRO\b)"}},
    {"bindNow", "--dynamic", {R"(\(FLAGS\).*\bBIND_NOW\b)", R"(\(FLAGS_1\).*\bNOW\b)"}},
    // Some function got a canary: the check that fails on a smashed one is
    // linked in.
    {"stackProtector", "--dyn-syms", {R"(\b__stack_chk_fail\b)"}},
};

class HardenedProgram : public ::testing::TestWithParam<Mark> {};

TEST_P(HardenedProgram, isHardened) {
  const Mark& mark = GetParam();
  const std::string shown = readelf({mark.section, LISTMENU_PROGRAM});
  EXPECT_TRUE(std::any_of(mark.anyOf.begin(), mark.anyOf.end(),
                          [&shown](const std::string& pattern) { return has(shown, pattern); }))
      << shown;
}

INSTANTIATE_TEST_SUITE_P(Each, HardenedProgram, ::testing::ValuesIn(marks),
                         [](const ::testing::TestParamInfo<Mark>& mark) {
                           return mark.param.label;
                         });

// The three units of the program.
const std::vector<std::string> units = {"llADT.cpp", "appImplement.cpp", "main.cpp"};

// The level of the last -D_FORTIFY_SOURCE in `command`, which is the one
// that holds; 0 when there is none, or an -U follows it.
int fortifyLevel(const std::string& command) {
  static const std::regex option(R"(\s-([DU])\s?_FORTIFY_SOURCE(=([0-9]+))?\b)");
  int level = 0;
  for (auto at = std::sregex_iterator(command.begin(), command.end(), option);
       at != std::sregex_iterator(); ++at) {
    level = (*at)[1] == "U" || !(*at)[3].matched ? 0 : std::stoi((*at)[3]);
  }
  return level;
}

TEST(HardenedUnits, wereCompiledWithTheStackProtectorFortifiedAndOptimised) {
  for (const std::string& unit : units) {
    const std::string command = lt::compileCommand(LISTMENU_COMPILE_COMMANDS, unit);
    EXPECT_TRUE(has(command, R"(\s-fstack-protector-strong\b)")) << unit << ":\n" << command;
    EXPECT_GE(fortifyLevel(command), 2) << unit << ":\n" << command;
    // The checked calls of _FORTIFY_SOURCE exist only in optimised code.
    EXPECT_TRUE(has(command, R"(\s-O[1-3s]\b)")) << unit << ":\n" << command;
  }
}

// A packager's level, given in CXXFLAGS (which is where CMake's
// CMAKE_CXX_FLAGS starts from), is the one every unit compiles with.
TEST(HardenedUnits, keepThePackagersFortifyLevel) {
  const lt::ScratchDir tree;
  ASSERT_TRUE(lt::configures(LISTMENU_SOURCE_DIR, tree.path(),
                             {"-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3",
                              "-DBUILD_TESTING=OFF"}));
  for (const std::string& unit : units) {
    const std::string command =
        lt::compileCommand((tree.path() / "compile_commands.json").string(), unit);
    EXPECT_EQ(3, fortifyLevel(command)) << unit << ":\n" << command;
  }
}

}  // namespace
