// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_TRANSCRIPT_H
#define LISTMENU_TESTS_TRANSCRIPT_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu.h"
#include "process.h"

namespace listmenu::test {

/// One whole session of the table in tests/transcripts.txt: what goes in and
/// what must come out, byte for byte.
struct Transcript {
  /// The GoogleTest suite of the case, by what it needs: Dialogue, and
  /// DialogueWithoutMemory for memory taken away, with UnderFaults after
  /// either for faults to inject.
  [[nodiscard]] std::string suite() const {
    return std::string(memoryOut.empty() ? "Dialogue" : "DialogueWithoutMemory") +
           (inject.empty() ? "" : "UnderFaults");
  }

  std::string name;
  std::string file;  // the table, and the line where the case starts
  int line = 0;
  std::vector<std::string> args;         // the command line after the program's name
  std::vector<std::string> environment;  // "NAME=value" each, added to the program's
  std::string in;
  std::string out;
  std::string err;
  std::optional<std::string> both;  // both streams through one pipe, instead of out and err
  std::vector<Redirection> redirections;
  std::vector<std::string> inject;  // the faults that strace makes, as its -e inject= takes them
  int injectedOn = -1;              // the standard stream whose calls alone they hit; -1 for all
  std::string memoryOut;  // from when every allocation fails: "from-start", "after-start" or ""
  std::string library;    // the C++ library whose behaviour it holds; empty for every one
  int status = 0;
  int signal = 0;  // the signal that must end it, instead of an exit status
};

/// Reads every case of the table at `path`; throws std::runtime_error naming
/// the line of the first malformed entry.
std::vector<Transcript> loadTranscripts(const std::string& path);

/// Runs `program` on the case's input and checks its streams and exit status
/// as GoogleTest expectations. A case with faults to inject runs the program
/// under `strace`, and one without memory with `noMemory` preloaded.
void expectTranscript(const Transcript& transcript, const std::string& program,
                      const std::string& strace, const std::string& noMemory);

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_TRANSCRIPT_H
