#include "transcript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "process.h"

namespace listmenu::test {
namespace {

[[noreturn]] void malformed(const std::string& path, int line, const std::string& why) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": " + why);
}

// A row of "quoted strings" and MENU, joined into the bytes it stands for.
std::string parseValue(std::istream& row, const std::string& path, int line) {
  std::string value;
  row >> std::ws;
  while (row.peek() != std::char_traits<char>::eof()) {
    if (row.peek() != '"') {
      std::string word;
      row >> word;
      if (word != "MENU") {
        malformed(path, line, "expected a quoted string or MENU, found " + word);
      }
      value += menu;
    } else {
      row.get();
      for (int ch = row.get(); ch != '"'; ch = row.get()) {
        if (ch == std::char_traits<char>::eof()) {
          malformed(path, line, "unterminated string");
        }
        if (ch == '\\') {
          static const std::map<int, char> escapes = {
              {'n', '\n'}, {'t', '\t'}, {'"', '"'}, {'\\', '\\'}};
          const auto escaped = escapes.find(row.get());
          if (escaped == escapes.end()) {
            malformed(path, line, "unknown escape");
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

}  // namespace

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
      next.file = path;
      next.line = line;
      if (!(row >> next.name) || !seen.emplace(next.name, line).second) {
        malformed(path, line, "a case needs a name of its own");
      }
      cases.push_back(next);
      continue;
    }
    if (cases.empty()) {
      malformed(path, line, key + " before the first case");
    }
    Transcript& current = cases.back();
    if (key == "status") {
      if (!(row >> current.status)) {
        malformed(path, line, "status needs a number");
      }
    } else if (key == "in") {
      current.in += parseValue(row, path, line);
    } else if (key == "out") {
      current.out += parseValue(row, path, line);
    } else if (key == "err") {
      current.err += parseValue(row, path, line);
    } else if (key == "both") {
      current.both = current.both.value_or("") + parseValue(row, path, line);
    } else {
      malformed(path, line, "unknown key " + key);
    }
  }
  for (const auto& transcript : cases) {
    if (transcript.both && !(transcript.out.empty() && transcript.err.empty())) {
      malformed(path, transcript.line, transcript.name + ": both goes without out and err");
    }
  }
  return cases;
}

void expectTranscript(const Transcript& transcript, const std::string& program) {
  const auto streams = transcript.both ? Streams::merged : Streams::separate;
  const Outcome got = run({program}, transcript.in, streams);
  SCOPED_TRACE("the case at " + transcript.file + ":" + std::to_string(transcript.line) +
               "; the program's end: " + describeEnd(got));
  if (transcript.both) {
    EXPECT_EQ(*transcript.both, got.out) << "both streams, in the order they arrived";
  } else {
    EXPECT_EQ(transcript.out, got.out) << "standard output";
    EXPECT_EQ(transcript.err, got.err) << "standard error";
  }
  EXPECT_EQ(transcript.status, got.exitStatus) << "exit status";
}

}  // namespace listmenu::test
