// SPDX-License-Identifier: MIT
//
// The dialogue of the built program, run as a process: every case of the
// transcript table, each prompt's arrival before the read that waits for it,
// input that arrives in pieces, a non-blocking input and output, the end of
// input typed at a terminal, a long run of refused numbers, a small stack,
// and the input left for the next reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "process.h"
#include "registered.h"
#include "skip.h"
#include "transcript.h"

namespace {

namespace lt = listmenu::test;
using namespace std::chrono_literals;

// Runs the shell's `script` on `input`, with the program's command line as
// its arguments, "$@".
lt::Outcome inShell(const std::string& script, const std::string& input) {
  std::vector<std::string> argv = {"/bin/sh", "-c", script, "sh"};
  const std::vector<std::string> program = lt::onTarget({LISTMENU_PROGRAM});
  argv.insert(argv.end(), program.begin(), program.end());
  return lt::run(argv, input);
}

// Runs the program on `input` under the shell's `ulimit` with `limit`, such
// as "-s 24".
lt::Outcome underLimit(const std::string& limit, const std::string& input) {
  return inShell("ulimit " + limit + " && exec \"$@\"", input);
}

// A person at a terminal, or a driver that reads each prompt before it
// answers, must see each prompt before the program waits for its answer:
// every answer is sent only once the output up to its prompt has arrived.
// The last turn's empty line at a number prompt is skipped without a word,
// and the end of the input then ends the session. An input that another
// program left non-blocking, a pipe or a socket, is waited on for as long
// as its writer takes, here more than a second before one answer.
TEST(Session, eachPromptArrivesBeforeTheReadThatWaitsForItsAnswer) {
  struct Turn {
    std::string shown;
    std::string typed;
  };
  const std::string menu(lt::menu);
  const std::vector<Turn> turns = {
      {menu, "i\n"},
      {"Enter number to insert: ", "5\n"},
      {"inserting at front\n\n" + menu, "d\n"},
      {"Enter number to delete: ", "7\n"},
      {"Sorry - item 7 is not in the list\n\n" + menu, "i\n"},
      {"Enter number to insert: ", "\n"},
  };
  struct Input {
    const char* name;
    std::vector<lt::Redirection> redirections;
  };
  const std::vector<Input> inputs = {
      {"a pipe", {}},
      {"a non-blocking pipe", {{STDIN_FILENO, lt::Redirection::To::nonBlocking, {}}}},
      {"a non-blocking socket", {{STDIN_FILENO, lt::Redirection::To::nonBlockingSocket, {}}}},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    lt::Child child(lt::onTarget({LISTMENU_PROGRAM}), lt::Streams::separate, input.redirections);
    std::string expected;
    for (const Turn& turn : turns) {
      expected += turn.shown;
      ASSERT_EQ(expected, child.awaitOutput(expected.size(), 10s))
          << "before sending " << turn.typed;
      if (turn.typed == "7\n") {
        std::this_thread::sleep_for(1500ms);
      }
      ASSERT_TRUE(child.send(turn.typed, 10s));
    }
    const lt::Outcome got = child.finish("", 10s);
    EXPECT_EQ(expected + "\n", got.out);
    EXPECT_EQ("", got.err);
    EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
  }
}

// A non-blocking input whose writer ends without sending anything, once
// the program waits on it, has come to its end, as any input does: the
// hang-up is no failed read.
TEST(Session, nonBlockingInputEndingWithNothingSentIsTheEndOfTheInput) {
  for (const lt::Redirection::To input :
       {lt::Redirection::To::nonBlocking, lt::Redirection::To::nonBlockingSocket}) {
    SCOPED_TRACE(input == lt::Redirection::To::nonBlocking ? "a pipe" : "a socket");
    lt::Child child(lt::onTarget({LISTMENU_PROGRAM}), lt::Streams::separate,
                    {{STDIN_FILENO, input, {}}});
    const std::string menu(lt::menu);
    ASSERT_EQ(menu, child.awaitOutput(menu.size(), 10s));
    std::this_thread::sleep_for(200ms);  // so that the program is waiting
    const lt::Outcome got = child.finish("", 10s);
    EXPECT_EQ(menu + "\n", got.out);
    EXPECT_EQ("", got.err);
    EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
  }
}

// A number that arrives in pieces, each read on its own, is read whole once
// it comes: the line ends before it are skipped without a word.
TEST(Session, numberArrivingInPiecesIsReadWhenItComes) {
  lt::Child child(lt::onTarget({LISTMENU_PROGRAM}), lt::Streams::separate);
  const std::string prompted = std::string(lt::menu) + "Enter number to insert: ";
  ASSERT_TRUE(child.send("i\n", 10s));
  ASSERT_EQ(prompted, child.awaitOutput(prompted.size(), 10s));
  for (const char* piece : {"\n", "\n", "7\n"}) {
    std::this_thread::sleep_for(50ms);  // so that each piece is a read of its own
    ASSERT_TRUE(child.send(piece, 10s));
  }
  const lt::Outcome got = child.finish("t\nq\n", 10s);
  const std::string menu(lt::menu);
  EXPECT_EQ(prompted + "inserting at front\n\n" + menu + "The list:\n7\n\n" + menu + "\n", got.out);
  EXPECT_EQ("", got.err);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
}

// A standard output left non-blocking is waited on when full: while the
// reader pauses, the session's output fills the pipe, and none of it is
// lost.
TEST(Session, nonBlockingOutputIsWaitedOnWhenFull) {
  const std::string menu(lt::menu);
  std::string script;
  std::string expected;
  while (expected.size() < 200000) {  // some times what a pipe holds
    script += "t\n";
    expected += menu + "The list:\n\n";
  }
  expected += menu + "\n";
  lt::Child child(lt::onTarget({LISTMENU_PROGRAM}), lt::Streams::separate,
                  {{STDOUT_FILENO, lt::Redirection::To::nonBlocking, {}}});
  ASSERT_TRUE(child.send(script, 10s));
  std::this_thread::sleep_for(300ms);
  const lt::Outcome got = child.finish("q\n", 20s);
  EXPECT_TRUE(got.out == expected)
      << got.out.size() << " bytes out, " << expected.size() << " expected";
  EXPECT_EQ("", got.err);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
}

// A session fits in a small stack: the program's stream buffers are not on
// main's stack, and a backward listing of up to 200 values recurses once a
// node. A longer list is listed in levels of 32 KiB, which this stack does
// not hold, as the manual page says; that is not tried here.
TEST(Session, backwardListingOf200ValuesRunsOnA24KiBStack) {
  const std::string menu(lt::menu);
  std::string script;
  std::string expected;
  std::string listing;
  for (int value = 1; value <= 200; ++value) {
    script += "i\n" + std::to_string(value) + "\n";
    expected +=
        menu + "Enter number to insert: " + (value == 1 ? "inserting at front\n" : "") + "\n";
    listing = std::to_string(value) + "\n" + listing;
  }
  const lt::Outcome got = underLimit("-s 24", script + "b\nq\n");
  expected += menu + "The list:\n" + listing + "\n" + menu + "\n";
  EXPECT_TRUE(got.out == expected) << got.out.size() << " bytes out, " << expected.size()
                                   << " expected; " << lt::describeEnd(got);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
}

// Under each address-space limit from what the program needs to start to
// half a mebibyte more, a long run of inserts meets the end of memory at
// some point, and the program never aborts or crashes. The limits fall in
// two bands: at the lowest, the process starts but can allocate nothing,
// so no runtime can be counted on to make an exception, and the first
// insert ends the session in order, with the line that says so; above
// them, a number that finds no memory is refused and the session goes on.
TEST(Session, insertsUnderAddressSpaceLimitsNearTheStartFallInTwoBands) {
  if (LISTMENU_SANITIZED || lt::emulated()) {
    GTEST_SKIP() << "the address space that ulimit -v limits is not the program's alone under "
                    "a sanitizer's runtime or an emulator";
  }
  const auto limitedTo = [](int kibibytes, const std::string& input) {
    return underLimit("-v " + std::to_string(kibibytes), input);
  };
  // The least limit, to 16 KiB, under which the program starts and quits.
  int fails = 1024;
  int starts = 1 << 20;
  ASSERT_EQ(0, limitedTo(starts, "q\n").exitStatus);
  while (starts - fails > 16) {
    const int between = fails + (starts - fails) / 2;
    (limitedTo(between, "q\n").exitStatus == 0 ? starts : fails) = between;
  }
  // Each number goes to the front, so that the session takes linear time.
  std::string script;
  for (int value = 20000; value > 0; --value) {
    script += "i\n" + std::to_string(value) + "\n";
  }
  script += "q\n";
  const std::string menu(lt::menu);
  const std::string complaint = "Out of memory - number not inserted.\n";
  // For each limit from the lowest: e where the session ended in order, g
  // where it went on.
  std::string bands;
  for (int kibibytes = starts; kibibytes <= starts + 512; kibibytes += 16) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kibibytes));
    const lt::Outcome got = limitedTo(kibibytes, script);
    bands += got.exitStatus != 0 ? 'e' : 'g';
    if (bands.back() == 'e') {
      EXPECT_EQ(1, got.exitStatus) << lt::describeEnd(got);
      EXPECT_EQ(menu + "Enter number to insert: ", got.out);
      EXPECT_EQ("listmenu: memory exhausted\n", got.err);
      continue;
    }
    std::size_t complaints = 0;
    while (got.err.compare(complaints * complaint.size(), complaint.size(), complaint) == 0) {
      ++complaints;
    }
    EXPECT_EQ(got.err.size(), complaints * complaint.size()) << "only complaints, whole";
    EXPECT_GT(complaints, 0U) << "the run of inserts never met the end of memory";
  }
  const std::size_t wentOn = bands.find('g');
  EXPECT_TRUE(wentOn != 0 && wentOn != std::string::npos &&
              bands.find('e', wentOn) == std::string::npos)
      << "not a band of orderly ends, then one of sessions that went on: " << bands;
}

// A session that ends at "q" leaves a seekable input just past the character
// discarded after the "q", so that the next reader gets the rest, as after
// head. The last case's rest is more than the program reads at once.
TEST(Session, quitLeavesTheRestOfASeekableInputToTheNextReader) {
  struct Case {
    const char* name;
    std::string session;
    std::string rest;
  };
  std::string longRest;
  while (longRest.size() <= 100000) {
    longRest += "i\n" + std::to_string(longRest.size()) + "\n";
  }
  const std::vector<Case> cases = {
      {"a bare q", "q\n", "i\n5\nt\n"},
      {"q after inserts", "i\n5\ni\n3\nq\n", "rest\n"},
      {"q after a refused number", "i\nabc\n7\nq\n", "x\nq\n"},
      {"q without a line end", "q", ""},
      {"one byte after the q line", "q\n", "x"},
      {"more than 64 KiB after the q line", "i\n1\nq\n", longRest},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const lt::ScratchDir scratch;
    const std::string file = (scratch.path() / "input").string();
    std::ofstream(file, std::ios::binary) << each.session << each.rest;
    const lt::Outcome got =
        inShell("{ \"$@\" > /dev/null 2>&1; status=$?; cat; exit $status; } < '" + file + "'", "");
    EXPECT_TRUE(got.out == each.rest)
        << got.out.size() << " bytes left, " << each.rest.size() << " expected";
    EXPECT_EQ("", got.err);
    EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
  }
}

// The same 3 GiB into a sparse file, which a 32-bit build can give input
// back in only with 64-bit file offsets.
TEST(Session, quitLeavesTheRestPastTwoGiBToTheNextReader) {
  const lt::ScratchDir scratch;
  const std::string file = "'" + (scratch.path() / "input").string() + "'";
  const std::string seek = "bs=1048576 count=0 2>/dev/null";
  const lt::Outcome got = inShell(
      "dd if=/dev/null of=" + file + " seek=3072 " + seek + " && printf 'q\\nthe rest\\n' >> " +
          file + " && { dd skip=3072 " + seek + " && \"$@\" > /dev/null; echo $?; cat; } < " + file,
      "");
  EXPECT_EQ("0\nthe rest\n", got.out);
  EXPECT_EQ("", got.err);
}

// A write past the file size limit raises SIGXFSZ, which ends the program as
// it ends cat; with the signal ignored, the write's error is reported.
TEST(Session, writePastTheFileSizeLimitEndsTheProgramOrIsAWriteError) {
  const lt::ScratchDir scratch;
  const std::string file = (scratch.path() / "out").string();
  std::string script;
  for (int turn = 0; turn < 100; ++turn) {
    script += "t\n";  // a menu and a listing each, some 10 KiB in all
  }
  const std::string limited = "ulimit -f 1 && exec \"$@\" > '" + file + "'";
  const lt::Outcome ended = inShell(limited, script);
  EXPECT_EQ(SIGXFSZ, ended.signal) << lt::describeEnd(ended);
  const lt::Outcome reported = inShell("trap '' XFSZ && " + limited, script);
  EXPECT_EQ(1, reported.exitStatus) << lt::describeEnd(reported);
  EXPECT_EQ("listmenu: write error: File too large\n", reported.err);
}

// At a terminal the input goes on after an end of input (Ctrl-D), so the
// session must end at the first one it meets, here the one that cuts off a
// "-", without waiting for more; the terminal stays open meanwhile.
TEST(Session, endOfInputTypedAtATerminalInANumberEndsTheSession) {
  lt::Child child(lt::onTarget({LISTMENU_PROGRAM}), lt::Streams::separate,
                  {{STDIN_FILENO, lt::Redirection::To::terminal, {}}});
  const std::string prompted = std::string(lt::menu) + "Enter number to insert: ";
  ASSERT_TRUE(child.send("i\n", 10s));
  ASSERT_EQ(prompted, child.awaitOutput(prompted.size(), 10s));
  constexpr char endOfInput = '\x04';  // Ctrl-D, the terminal's default VEOF
  const lt::Outcome got = child.finish(std::string("-") + endOfInput + endOfInput, 10s);
  EXPECT_EQ(prompted + "\n", got.out);
  EXPECT_EQ("Invalid number - try again.\n", got.err);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
}

// A long run of refused lines is answered line by line: the program neither
// spins on one line nor stops reading before the number comes.
TEST(Session, longRunOfRefusedNumbersIsReadLineByLine) {
  constexpr int refused = 20000;
  std::string script = "i\n";
  std::string complaints;
  std::string prompts;
  for (int i = 0; i < refused; ++i) {
    const bool text = i % 2 == 0;
    script += text ? "abc\n" : "99999999999999999999\n";
    complaints += text ? "Invalid number - try again.\n" : "Number out of range - try again.\n";
    prompts += "Enter number to insert: ";
  }
  script += "5\nq\n";
  const std::string expected = std::string(lt::menu) + prompts +
                               "Enter number to insert: " + "inserting at front\n\n" +
                               std::string(lt::menu) + "\n";
  const lt::Outcome got = lt::run(lt::onTarget({LISTMENU_PROGRAM}), script);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
  EXPECT_TRUE(got.out == expected)
      << got.out.size() << " bytes out, " << expected.size() << " expected";
  EXPECT_TRUE(got.err == complaints)
      << got.err.size() << " bytes of complaints, " << complaints.size() << " expected";
}

}  // namespace

int main(int argc, char** argv) {
  return lt::runRegistered(argc, argv, [] {
    for (const auto& transcript : lt::loadTranscripts(LISTMENU_TRANSCRIPTS)) {
      lt::registerCase(
          transcript.suite(), transcript.name, LISTMENU_TRANSCRIPTS, transcript.line, [=] {
            lt::expectTranscript(transcript, LISTMENU_PROGRAM, LISTMENU_STRACE, LISTMENU_NO_MEMORY);
          });
    }
  });
}
