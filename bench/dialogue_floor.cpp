// SPDX-License-Identifier: MIT
//
// The floor under the dialogue benchmark: what the program writes for the
// benchmark's session (INSERTS inserts in descending order, then "t", "b"
// and "q"), written the plainest way, and nothing else done. It reads no
// input and keeps no list; each flush of the program is one write(2) of the
// same bytes, and each number is formatted by std::to_chars, the least
// that formatting an int can cost.
// dialogue.sh checks that its bytes and its write calls are the program's.
//
//   dialogue_floor INSERTS
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "menu.h"

namespace {

// One write call, as one flush of the program's output makes.
void flush(const char* text, std::size_t size) {
  if (::write(STDOUT_FILENO, text, size) != static_cast<ssize_t>(size)) {
    std::exit(EXIT_FAILURE);
  }
}

void flush(const char* text) { flush(text, std::strlen(text)); }

// Every turn begins with the six menu lines, each flushed, and the prompt,
// flushed by the read of the command.
void menu() {
  for (const std::string_view line : listmenu::test::menuLines) {
    flush(line.data(), line.size());
  }
}

// A value on a line of its own, after `before`, in one write.
void value(std::string_view before, long number) {
  std::array<char, 64> line{};
  before.copy(line.data(), before.size());
  char* const end =
      std::to_chars(line.data() + before.size(), line.data() + line.size() - 1, number).ptr;
  *end = '\n';
  flush(line.data(), static_cast<std::size_t>(end + 1 - line.data()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: dialogue_floor INSERTS\n", stderr);
    return 2;
  }
  const long inserts = std::strtol(argv[1], nullptr, 10);
  if (inserts < 1) {
    std::fputs("dialogue_floor: INSERTS is at least 1\n", stderr);
    return 2;
  }
  for (long number = inserts; number >= 1; --number) {
    menu();
    flush("Enter number to insert: ");
    flush("inserting at front\n");
    flush("\n");
  }
  menu();
  flush("The list:\n");
  for (long number = 1; number <= inserts; ++number) {
    value("", number);
  }
  flush("\n");
  // The backward listing's heading is not flushed on its own: it goes out
  // with the first value.
  menu();
  for (long number = inserts; number >= 1; --number) {
    value(number == inserts ? "The list:\n" : "", number);
  }
  flush("\n");
  menu();
  flush("\n");
  return 0;
}
