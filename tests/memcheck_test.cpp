// SPDX-License-Identifier: MIT
//
// Long sessions of the built program, and the list's moves, under valgrind's
// memcheck: no read or write of memory it should not touch, and every node
// freed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "process.h"
#include "skip.h"

namespace {

namespace lt = listmenu::test;
using namespace std::chrono_literals;

// A script of whole turns, counted as they are added.
struct Script {
  std::string text;
  int turns = 0;

  void turn(const std::string& lines) {
    text += lines;
    ++turns;
  }
};

// Every command and every way a number is refused, over a list that grows to
// a few hundred values with repeats and negatives and is never emptied.
Script longSession() {
  Script script;
  for (const char* lines : {"f\n", "b\n", "t\n", "d\n1\n", "i\nabc\n99999999999\n3\n"}) {
    script.turn(lines);
  }
  for (int i = 0; i < 700; ++i) {
    const std::string value = std::to_string((i * 7919) % 1000 - 500);
    script.turn("i\n" + value + "\n");
    if (i % 3 == 0) {
      script.turn("d\n" + value + "\n");
    }
    if (i % 25 == 0) {
      for (const char* lines : {"d\n100000\n", "t\n", "b\n", "f\n", "x\n", "tb\n"}) {
        script.turn(lines);
      }
    }
  }
  return script;
}

// Runs the program under memcheck, which fails the run with status 99 on
// any error and writes its own lines, all starting "==pid==", to standard
// error. A block still reachable at exit is an error too.
lt::Outcome underMemcheck(const std::string& input,
                          const std::vector<lt::Redirection>& redirections = {}) {
  return lt::run({LISTMENU_VALGRIND, "--quiet", "--error-exitcode=99", "--leak-check=full",
                  "--show-leak-kinds=all", "--errors-for-leak-kinds=all",
                  std::string("--suppressions=") + LISTMENU_SUPPRESSIONS, LISTMENU_PROGRAM},
                 input, lt::Streams::separate, redirections, {}, 120s);
}

TEST(Memcheck, longSessionsWithNodesLeftAtTheEndAreClean) {
  LISTMENU_NEEDS(LISTMENU_VALGRIND);
  const Script script = longSession();
  ASSERT_GE(script.turns, 1000);
  // One session quits; in the other the input ends right after a number.
  for (const char* ending : {"q\n", "i\n12"}) {
    SCOPED_TRACE(std::string("ending with ") + ending);
    const lt::Outcome got = underMemcheck(script.text + ending);
    EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got) << "\n" << got.err;
    EXPECT_EQ(std::string::npos, got.err.find("==")) << got.err;
  }
}

// A write error ends the session after its first turn, with a node in the
// list and most of the input unread: that early ending frees it too.
TEST(Memcheck, sessionEndedByAWriteErrorIsClean) {
  LISTMENU_NEEDS(LISTMENU_VALGRIND);
  const lt::Outcome got = underMemcheck("i\n5\n" + longSession().text + "q\n",
                                        {{STDOUT_FILENO, lt::Redirection::To::file, "/dev/full"}});
  EXPECT_EQ(1, got.exitStatus) << lt::describeEnd(got);
  EXPECT_EQ("listmenu: write error: No space left on device\n", got.err);
}

// A move hands nodes over and an assignment frees those it replaces: no node
// is freed twice or lost. GoogleTest's own blocks, still reachable at exit,
// are no leak of the list's.
TEST(Memcheck, movedListsFreeEachNodeOnce) {
  LISTMENU_NEEDS(LISTMENU_VALGRIND);
  const lt::Outcome got = lt::run({LISTMENU_VALGRIND, "--quiet", "--error-exitcode=99",
                                   "--leak-check=full", "--errors-for-leak-kinds=definite,indirect",
                                   LISTMENU_LIST_TEST, "--gtest_filter=MyListTest.moving*"},
                                  "", lt::Streams::separate, {}, {}, 120s);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got) << "\n" << got.err;
  EXPECT_NE(std::string::npos, got.out.find("[  PASSED  ] 1 test."))
      << "MyListTest.moving* did not run, or did not pass";
}

}  // namespace
