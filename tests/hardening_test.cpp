// SPDX-License-Identifier: MIT
//
// The hardening of the release build, read back with readelf from the
// program and the objects as built, so that a change to the flags cannot
// drop any of it unnoticed.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace lt = listmenu::test;

std::string readelf(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {LISTMENU_READELF, "--wide"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const lt::Outcome got = lt::run(argv, "");
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got) << "\n" << got.err;
  return got.out;
}

bool has(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

TEST(program, isPositionIndependent) {
  EXPECT_TRUE(has(readelf({"--file-header", LISTMENU_PROGRAM}), R"(Type:\s+DYN\b)"));
  EXPECT_TRUE(has(readelf({"--dynamic", LISTMENU_PROGRAM}), R"(\(FLAGS_1\).*\bPIE\b)"));
}

// Full RELRO: every relocation is resolved at start (BIND_NOW), and then the
// segment that holds them, the GOT included, is made read-only.
TEST(program, hasFullRelro) {
  EXPECT_TRUE(has(readelf({"--program-headers", LISTMENU_PROGRAM}), R"(\bGNU_RELRO\b)"));
  const std::string dynamic = readelf({"--dynamic", LISTMENU_PROGRAM});
  EXPECT_TRUE(has(dynamic, R"(\(FLAGS\).*\bBIND_NOW\b)") || has(dynamic, R"(\(FLAGS_1\).*\bNOW\b)"))
      << dynamic;
}

// Some function got a canary: the check that fails on a smashed one is linked in.
TEST(program, callsTheStackProtector) {
  EXPECT_TRUE(has(readelf({"--dyn-syms", LISTMENU_PROGRAM}), R"(\b__stack_chk_fail\b)"));
}

// The compiler's own record of the options each object was built with.
const std::vector<std::string> objects = {LISTMENU_LISTOBJECT, LISTMENU_APPOBJECT,
                                          LISTMENU_MAINOBJECT};

std::string recordedOptions(const std::string& object) {
  return readelf({"--string-dump=.GCC.command.line", object});
}

TEST(objects, wereBuiltWithTheStackProtectorAndOptimised) {
  for (const auto& object : objects) {
    const std::string recorded = recordedOptions(object);
    EXPECT_TRUE(has(recorded, R"(-fstack-protector-strong\b)")) << object << ":\n" << recorded;
    // The checked calls of _FORTIFY_SOURCE exist only in optimised code.
    EXPECT_TRUE(has(recorded, R"(\s-O[1-3s]\b)")) << object << ":\n" << recorded;
  }
}

TEST(objects, wereBuiltWithFortifiedCalls) {
  if (!LISTMENU_RECORDS_DEFINES) {
    // g++ leaves preprocessor options out of its record, and no call in this
    // program is one that fortification replaces, so the binary keeps no
    // trace of it. The clang++ build, from the same flags, checks it.
    GTEST_SKIP() << "this compiler does not record -D options";
  }
  for (const auto& object : objects) {
    const std::string recorded = recordedOptions(object);
    EXPECT_TRUE(has(recorded, R"(-D\s?_FORTIFY_SOURCE=2\b)")) << object << ":\n" << recorded;
  }
}

}  // namespace
