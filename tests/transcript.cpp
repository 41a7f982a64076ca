// SPDX-License-Identifier: MIT

#include "transcript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "files.h"
#include "process.h"
#include "skip.h"

namespace listmenu::test {
namespace {

// Turns a text table of program sessions into Transcript values, then replays one against the real
// program and compares what came out. loadTranscripts splits the table into rows, hands values and
// redirections to the small parsers, and checks at the end that the settings of a case agree with
// each other. Parse errors leave through malformed, which throws with path and line and so never
// returns to the parser that called it. expectTranscript works on a loaded case: it builds the
// command line, the environment and the redirections, runs the program once, and checks its
// streams and its end.
[[noreturn]] void malformed(const std::string& path, int line, const std::string& why) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": " + why);
}

// One "quoted string" of a value, its escapes replaced by what they stand for.
std::string parseString(std::istream& row, const std::string& path, int line) {
  if (row.get() != '"') {
    malformed(path, line, "expected a quoted string");
  }
  std::string text;
  // Escapes are handled inside the body, so the condition only sees raw characters: \" and \x22
  // both add a quote without ending the string. A byte 0xFF is read as 255 and so is not taken for
  // the end of the row, which is -1.
  for (int ch = row.get(); ch != '"'; ch = row.get()) {
    if (ch == std::char_traits<char>::eof()) {
      malformed(path, line, "unterminated string");
    }
    if (ch == '\\' && row.peek() == 'x') {
      row.get();
      std::string digits(2, '\0');
      // Exactly two digits are taken, so \x414 is the letter A followed by the digit 4. They are
      // checked here because std::stoi would also accept a sign or a leading blank, as in "-1".
      if (!row.read(digits.data(), 2) ||
          digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        malformed(path, line, "\\x needs two hexadecimal digits");
      }
      ch = std::stoi(digits, nullptr, 16);
    } else if (ch == '\\') {
      static const std::map<int, char> escapes = {{'n', '\n'}, {'t', '\t'}, {'v', '\v'},
                                                  {'f', '\f'}, {'r', '\r'}, {'"', '"'},
                                                  {'\\', '\\'}};
      const auto escaped = escapes.find(row.get());
      if (escaped == escapes.end()) {
        malformed(path, line, "unknown escape");
      }
      ch = escaped->second;
    }
    text += static_cast<char>(ch);
  }
  return text;
}

// A row of "quoted strings", N*"quoted string" (N copies of it), MENU, VERSION and
// COPYRIGHT (the project's), joined into the bytes it stands for.
std::string parseValue(std::istream& row, const std::string& path, int line) {
  std::string value;
  row >> std::ws;
  // The pieces are joined with nothing between them, and blanks outside the quotes do not count. A
  // row with no value gives an empty string.
  while (row.peek() != std::char_traits<char>::eof()) {
    if (row.peek() == '"') {
      value += parseString(row, path, line);
    } else if (std::isdigit(row.peek()) != 0) {
      int copies = 0;
      // No blank may stand around the star: 3*"ab" gives ababab, while 3 *"ab" is refused. A count
      // too large for an int fails here too, and 0 adds nothing.
      if (!(row >> copies) || row.get() != '*') {
        malformed(path, line, "expected a count, *, and a quoted string");
      }
      const std::string text = parseString(row, path, line);
      for (int copy = 0; copy < copies; ++copy) {
        value += text;
      }
    } else {
      std::string word;
      // The word runs to the next blank, so MENU"x" is read as one unknown word, while "x"MENU is
      // read as two pieces.
      row >> word;
      if (word == "MENU") {
        value += menu;
      } else if (word == "VERSION") {
        value += LISTMENU_VERSION;
      } else if (word == "COPYRIGHT") {
        value += LISTMENU_COPYRIGHT;
      } else {
        malformed(path, line,
                  "expected a quoted string, MENU, VERSION or COPYRIGHT, found " + word);
      }
    }
    row >> std::ws;
  }
  return value;
}

// What stands on standard stream `fd` instead of its pipe to the test.
Redirection parseRedirection(int fd, std::istream& row, const std::string& path, int line) {
  std::string word;
  row >> word;
  if (word == "closed") {
    return {fd, Redirection::To::nothing, {}};
  }
  // Only an output stream can be unread; for stdin the word falls through to the path check and is
  // refused there.
  if (word == "unread" && fd != STDIN_FILENO) {
    return {fd, Redirection::To::pipeWithoutReader, {}};
  }
  // The word ends at the first blank, so a path that holds one cannot be written in the table.
  if (word.empty() || word.front() != '/') {
    malformed(path, line, "expected an absolute path, closed or unread, found " + word);
  }
  return {fd, Redirection::To::file, word};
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
  // The count goes up for skipped rows too, so the numbers in messages match the file.
  for (int line = 1; std::getline(file, text); ++line) {
    std::istringstream row(text);
    std::string key;
    // Blank rows and rows whose first word starts with # are skipped. A # after a value is no
    // comment: parseValue refuses it as an unknown word.
    if (!(row >> key) || key.front() == '#') {
      continue;
    }
    if (key == "case") {
      Transcript next;
      next.file = path;
      next.line = line;
      // Names are unique in the whole table, so that a later "like" can mean only one case.
      if (!(row >> next.name) || !seen.emplace(next.name, line).second) {
        malformed(path, line, "a case needs a name of its own");
      }
      cases.push_back(next);
      continue;
    }
    if (cases.empty()) {
      malformed(path, line, key + " before the first case");
    }
    // Fetched anew for each row, since the push_back of the next case may move the elements and
    // leave an older reference dangling.
    Transcript& current = cases.back();
    static const std::map<std::string, int> streams = {
        {"stdin", STDIN_FILENO}, {"stdout", STDOUT_FILENO}, {"stderr", STDERR_FILENO}};
    static const std::map<std::string, int> signals = {{"SIGPIPE", SIGPIPE}};
    if (key == "status") {
      if (!(row >> current.status)) {
        malformed(path, line, "status needs a number");
      }
    } else if (key == "signal") {
      std::string name;
      row >> name;
      const auto named = signals.find(name);
      if (named == signals.end()) {
        malformed(path, line, "unknown signal " + name);
      }
      current.signal = named->second;
    } else if (const auto stream = streams.find(key); stream != streams.end()) {
      current.redirections.push_back(parseRedirection(stream->second, row, path, line));
    } else if (key == "arg") {
      current.args.push_back(parseValue(row, path, line));
    } else if (key == "env") {
      std::string variable;
      // The setting is a single word, so its value cannot hold a blank.
      if (!(row >> variable) || variable.find('=') == std::string::npos) {
        malformed(path, line, "env needs NAME=value");
      }
      current.environment.push_back(variable);
    } else if (key == "inject") {
      std::string fault;
      if (!(row >> fault)) {
        malformed(path, line, "inject needs a fault, as strace's -e inject= takes it");
      }
      current.inject.push_back(fault);
      std::string onto;
      // The stream is optional and belongs to the whole case, not to this one fault: once a row
      // names stdout, the faults of rows that name none are confined to stdout as well, and a row
      // that names stdin is refused.
      if (row >> onto) {
        const auto named = streams.find(onto);
        if (named == streams.end() || named->second == STDERR_FILENO ||
            (current.injectedOn >= 0 && current.injectedOn != named->second)) {
          malformed(path, line, "faults go on one stream, stdin or stdout, not on " + onto);
        }
        current.injectedOn = named->second;
      }
    } else if (key == "memory") {
      if (!(row >> current.memoryOut) ||
          (current.memoryOut != "from-start" && current.memoryOut != "after-start" &&
           current.memoryOut != "after-start-without-reserve")) {
        malformed(path, line,
                  "memory runs out from-start, after-start or after-start-without-reserve");
      }
    } else if (key == "library") {
      if (!(row >> current.library) ||
          (current.library != "libstdc++" && current.library != "libc++")) {
        malformed(path, line, "library is libstdc++ or libc++");
      }
    } else if (key == "like") {
      std::string name;
      row >> name;
      // The search stops before the last element, which is the case being read, so a case cannot
      // be like itself. There is at least one element here, as a key before the first case was
      // refused above.
      const auto earlier = std::find_if(cases.begin(), cases.end() - 1,
                                        [&](const Transcript& each) { return each.name == name; });
      if (earlier == cases.end() - 1) {
        malformed(path, line, "like needs the name of an earlier case, found " + name);
      }
      // Only the expected results are taken over, not the input, arguments or faults. Output is
      // appended: if the earlier case expects "a", a row out "b" after this one makes "ab", and
      // before it "ba". The other three are overwritten, so a status, signal or both row has to
      // come after "like" to count.
      current.out += earlier->out;
      current.err += earlier->err;
      current.both = earlier->both;
      current.status = earlier->status;
      current.signal = earlier->signal;
    } else if (key == "in") {
      current.in += parseValue(row, path, line);
    } else if (key == "out") {
      current.out += parseValue(row, path, line);
    } else if (key == "err") {
      current.err += parseValue(row, path, line);
    } else if (key == "both") {
      // An empty value still sets the optional, so a case can demand that both streams together
      // stay silent, which differs from having no "both" at all.
      current.both = current.both.value_or("") + parseValue(row, path, line);
    } else {
      malformed(path, line, "unknown key " + key);
    }
  }
  // These rules join several keys, whose rows may come in any order, so they can be checked only
  // once the cases are complete.
  for (const auto& transcript : cases) {
    if (transcript.both && !(transcript.out.empty() && transcript.err.empty())) {
      malformed(path, transcript.line, transcript.name + ": both goes without out and err");
    }
    // Faults on stdout send it to a file, away from the pipe it would share with stderr, so the
    // order of the two would be lost.
    if (transcript.injectedOn == STDOUT_FILENO && transcript.both) {
      malformed(path, transcript.line, transcript.name + ": both goes without faults on stdout");
    }
    for (const auto& redirection : transcript.redirections) {
      // Without a stream for the faults injectedOn is -1, which matches no standard stream.
      if (redirection.fd == transcript.injectedOn) {
        malformed(path, transcript.line,
                  transcript.name + ": faults go on a stream that the test makes a file");
      }
      if (redirection.fd == STDIN_FILENO && !transcript.in.empty()) {
        malformed(path, transcript.line,
                  transcript.name + ": in goes to a pipe that stdin replaces");
      }
    }
  }
  return cases;
}

// A skip returns from this function alone, so the caller carries on after it. What a case needs is
// checked before anything is built or run, and only for the features it uses.
void expectTranscript(const Transcript& transcript, const std::string& program,
                      const std::string& strace, const std::string& noMemory) {
  if (!transcript.inject.empty()) {
    LISTMENU_NEEDS(strace);
  }
  if (!transcript.memoryOut.empty()) {
    LISTMENU_NEEDS(noMemory);
  }
  // The program's C++ library is this build's, as the test's is.
#ifdef _LIBCPP_VERSION
  const std::string cxxLibrary = "libc++";
#else
  const std::string cxxLibrary = "libstdc++";
#endif
  if (!transcript.library.empty() && transcript.library != cxxLibrary) {
    GTEST_SKIP() << "a case of " << transcript.library << "'s own behaviour, in a build with "
                 << cxxLibrary;
  }
  std::vector<std::string> argv;
  std::vector<std::string> environment = transcript.environment;  // the program's alone
  if (!transcript.memoryOut.empty()) {
    // LD_PRELOAD takes a blank for a separator, so the library is named
    // there alone and its folder, which may hold one, goes in
    // LD_LIBRARY_PATH, which only a colon or a semicolon separates.
    const std::filesystem::path library(noMemory);
    environment.insert(environment.end(), {"LD_PRELOAD=" + library.filename().string(),
                                           "LD_LIBRARY_PATH=" + library.parent_path().string(),
                                           "LISTMENU_MEMORY_OUT=" + transcript.memoryOut});
  }
  std::vector<Redirection> redirections = transcript.redirections;
  std::string input = transcript.in;
  const ScratchDir scratch;
  const std::string stream = (scratch.path() / "stream").string();
  if (!transcript.inject.empty()) {
    // Its trace goes nowhere: the program's streams and status are compared
    // alone, and strace ends as the program did. Only the calls that the
    // faults name are traced, and only those on `stream` when the faults go
    // on one stream.
    argv = {strace, "-f", "-qq", "-o", "/dev/null"};
    // strace's -P picks calls by path, so the stream has to be a named file instead of a pipe. For
    // stdin the file holds the input and nothing is left to send; for stdout it starts empty. The
    // inner scope closes it, and so writes it out, before the program runs.
    if (transcript.injectedOn >= 0) {
      std::ofstream file(stream, std::ios::binary);
      if (transcript.injectedOn == STDIN_FILENO) {
        file << input;
        input.clear();
      }
      redirections.push_back({transcript.injectedOn, Redirection::To::file, stream});
      argv.insert(argv.end(), {"-P", stream});
    }
    std::string traced = "trace=";
    for (const std::string& fault : transcript.inject) {
      // The call's name is what stands before the first colon: write:error=ENOSPC gives "write,",
      // and a fault without a colon is taken whole. With a second fault on read the list becomes
      // trace=write,read, once the last comma is dropped below.
      traced += fault.substr(0, fault.find(':')) + ",";
      argv.insert(argv.end(), {"-e", "inject=" + fault});
    }
    traced.pop_back();
    argv.insert(argv.end(), {"-e", traced});
  }
  std::vector<std::string> command = {program};
  command.insert(command.end(), transcript.args.begin(), transcript.args.end());
  // Called once the memory settings are in the environment, and before the strace options are made
  // from it.
  command = onTarget(command, environment);
  if (!argv.empty()) {
    // strace's own option, which sets the variable for the traced program
    // alone: LD_PRELOAD would put the failing malloc into strace too.
    for (const std::string& setting : environment) {
      argv.insert(argv.end(), {"-E", setting});
    }
    // The settings now travel as -E options; handing them to run as well would give them to strace
    // itself.
    environment.clear();
  }
  // Without faults argv is still empty here and the command runs directly; otherwise strace and
  // its options stand in front of it.
  argv.insert(argv.end(), command.begin(), command.end());
  const auto streams = transcript.both ? Streams::merged : Streams::separate;
  Outcome got = run(argv, input, streams, redirections, environment);
  // With its stdout redirected to the file, the program's output has to be read back from there
  // before the comparison.
  if (transcript.injectedOn == STDOUT_FILENO) {
    got.out = contents(stream);
  }
  SCOPED_TRACE("the case at " + transcript.file + ":" + std::to_string(transcript.line) +
               "; the program's end: " + describeEnd(got));
  if (transcript.both) {
    // With merged streams, got.out holds the text of both. These are expectations, not assertions,
    // so one run reports each mismatch, the program's end included.
    EXPECT_EQ(*transcript.both, got.out) << "both streams, in the order they arrived";
  } else {
    EXPECT_EQ(transcript.out, got.out) << "standard output";
    EXPECT_EQ(transcript.err, got.err) << "standard error";
  }
  Outcome expected;
  // A signal takes precedence over a status row: a process ended by a signal has no exit status,
  // which -1 stands for here.
  expected.exitStatus = transcript.signal == 0 ? transcript.status : -1;
  expected.signal = transcript.signal;
  EXPECT_EQ(describeEnd(expected), describeEnd(got)) << "how the program ended";
}

}  // namespace listmenu::test
