// SPDX-License-Identifier: MIT
//
// The dialogue of the built program, run as a process: every case of the
// transcript table, the prompt's arrival before any input, and a long run of
// refused numbers.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "process.h"
#include "transcript.h"

namespace {

namespace lt = listmenu::test;
using namespace std::chrono_literals;

class TranscriptTest : public ::testing::Test {
 public:
  explicit TranscriptTest(lt::Transcript transcript) : transcript_(std::move(transcript)) {}
  void TestBody() override {
    lt::expectTranscript(transcript_, LISTMENU_PROGRAM, LISTMENU_STRACE, LISTMENU_NO_MEMORY);
  }

 private:
  lt::Transcript transcript_;
};

// A person at a terminal must see the menu and its prompt before typing
// anything: the output has to arrive with no input sent at all.
TEST(session, menuAndPromptArriveBeforeAnyInput) {
  lt::Child child({LISTMENU_PROGRAM}, lt::Streams::separate);
  EXPECT_EQ(lt::menu, child.awaitOutput(lt::menu.size(), 10s));
  const lt::Outcome got = child.finish("q\n", 10s);
  EXPECT_EQ(std::string(lt::menu) + "\n", got.out);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
}

// A long run of refused lines is answered line by line: the program neither
// spins on one line nor stops reading before the number comes.
TEST(session, longRunOfRefusedNumbersIsReadLineByLine) {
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
  const lt::Outcome got = lt::run({LISTMENU_PROGRAM}, script);
  EXPECT_EQ(0, got.exitStatus) << lt::describeEnd(got);
  EXPECT_TRUE(got.out == expected)
      << got.out.size() << " bytes out, " << expected.size() << " expected";
  EXPECT_TRUE(got.err == complaints)
      << got.err.size() << " bytes of complaints, " << complaints.size() << " expected";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    for (const auto& transcript : lt::loadTranscripts(LISTMENU_TRANSCRIPTS)) {
      ::testing::RegisterTest("dialogue", transcript.name.c_str(), nullptr, nullptr,
                              LISTMENU_TRANSCRIPTS, transcript.line,
                              [=]() -> ::testing::Test* { return new TranscriptTest(transcript); });
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
