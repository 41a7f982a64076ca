// The dialogue of the built program, run as a process: every case of the
// transcript table, the prompt's arrival before any input, and a long run of
// refused numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "process.h"

namespace {

namespace lt = listmenu::test;
using namespace std::chrono_literals;

constexpr std::string_view menu =
    "i = insert\n"
    "d = delete\n"
    "f = first item\n"
    "t = traverse list\n"
    "b = traverse list backwards\n"
    "q = quit\n"
    "? ";

struct Transcript {
  std::string name;
  int line = 0;
  std::string in;
  std::string out;
  std::string err;
  std::optional<std::string> both;
  int status = 0;
};

[[noreturn]] void malformed(int line, const std::string& why) {
  throw std::runtime_error(std::string(LISTMENU_TRANSCRIPTS) + ":" + std::to_string(line) + ": " +
                           why);
}

// A row of "quoted strings" and MENU, joined into the bytes it stands for.
std::string parseValue(std::istream& row, int line) {
  std::string value;
  row >> std::ws;
  while (row.peek() != std::char_traits<char>::eof()) {
    if (row.peek() != '"') {
      std::string word;
      row >> word;
      if (word != "MENU") {
        malformed(line, "expected a quoted string or MENU, found " + word);
      }
      value += menu;
    } else {
      row.get();
      for (int ch = row.get(); ch != '"'; ch = row.get()) {
        if (ch == std::char_traits<char>::eof()) {
          malformed(line, "unterminated string");
        }
        if (ch == '\\') {
          static const std::map<int, char> escapes = {
              {'n', '\n'}, {'t', '\t'}, {'"', '"'}, {'\\', '\\'}};
          const auto escaped = escapes.find(row.get());
          if (escaped == escapes.end()) {
            malformed(line, "unknown escape");
          }
          ch = escaped->second;
        }
        value += static_cast<char>(ch);
      }
    }
    row >> std::ws;
  }
  return value;
}

std::vector<Transcript> loadTranscripts(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot read " + path);
  }
  std::vector<Transcript> cases;
  std::map<std::string, int> seen;
  std::string text;
  for (int line = 1; std::getline(file, text); ++line) {
    std::istringstream row(text);
    std::string key;
    if (!(row >> key) || key.front() == '#') {
      continue;
    }
    if (key == "case") {
      Transcript next;
      next.line = line;
      if (!(row >> next.name) || !seen.emplace(next.name, line).second) {
        malformed(line, "a case needs a name of its own");
      }
      cases.push_back(next);
      continue;
    }
    if (cases.empty()) {
      malformed(line, key + " before the first case");
    }
    Transcript& current = cases.back();
    if (key == "status") {
      if (!(row >> current.status)) {
        malformed(line, "status needs a number");
      }
    } else if (key == "in") {
      current.in += parseValue(row, line);
    } else if (key == "out") {
      current.out += parseValue(row, line);
    } else if (key == "err") {
      current.err += parseValue(row, line);
    } else if (key == "both") {
      current.both = current.both.value_or("") + parseValue(row, line);
    } else {
      malformed(line, "unknown key " + key);
    }
  }
  for (const auto& transcript : cases) {
    if (transcript.both && !(transcript.out.empty() && transcript.err.empty())) {
      malformed(transcript.line, transcript.name + ": both goes without out and err");
    }
  }
  return cases;
}

class TranscriptTest : public ::testing::Test {
 public:
  explicit TranscriptTest(Transcript transcript) : transcript_(std::move(transcript)) {}

  void TestBody() override {
    const auto streams = transcript_.both ? lt::Streams::merged : lt::Streams::separate;
    const lt::Outcome got = lt::run({LISTMENU_PROGRAM}, transcript_.in, streams);
    SCOPED_TRACE(std::string("the case at ") + LISTMENU_TRANSCRIPTS + ":" +
                 std::to_string(transcript_.line) + "; the program's end: " + lt::describeEnd(got));
    if (transcript_.both) {
      EXPECT_EQ(*transcript_.both, got.out) << "both streams, in the order they arrived";
    } else {
      EXPECT_EQ(transcript_.out, got.out) << "standard output";
      EXPECT_EQ(transcript_.err, got.err) << "standard error";
    }
    EXPECT_EQ(transcript_.status, got.exitStatus) << "exit status";
  }

 private:
  Transcript transcript_;
};

// A person at a terminal must see the menu and its prompt before typing
// anything: the output has to arrive with no input sent at all.
TEST(session, menuAndPromptArriveBeforeAnyInput) {
  lt::Child child({LISTMENU_PROGRAM}, lt::Streams::separate);
  EXPECT_EQ(menu, child.awaitOutput(menu.size(), 10s));
  const lt::Outcome got = child.finish("q\n", 10s);
  EXPECT_EQ(std::string(menu) + "\n", got.out);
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
  const std::string expected = std::string(menu) + prompts +
                               "Enter number to insert: " + "inserting at front\n\n" +
                               std::string(menu) + "\n";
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
    for (const auto& transcript : loadTranscripts(LISTMENU_TRANSCRIPTS)) {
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
