// SPDX-License-Identifier: MIT
//
// Arbitrary bytes as standard input to the menu application, turn by turn
// as the command loop runs it, with the standard streams in memory. After
// each input: the run ended within one turn per byte, it stopped only at the
// end of the input or at a "q" command, it said nothing on standard error
// but its known complaints, and the list it left is sorted and lists the
// same both ways. The sanitizers and libFuzzer's leak check do the rest.
#include <listmenu/appImplement.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "fuzz_check.h"

namespace {

namespace lt = listmenu::test;
using listmenu::fuzz::check;

// The commands as the loop dispatches them; any other character is refused
// there, with nothing asked of the application.
const std::map<char, void (myApp::*)()> commands = {
    {'i', &myApp::insertItem}, {'d', &myApp::deleteItem}, {'f', &myApp::frontItem},
    {'b', &myApp::backwards},  {'t', &myApp::traverse},
};

const std::set<std::string> complaints = {
    "Invalid number - try again.",
    "Number out of range - try again.",
    "Out of memory - number not inserted.",
};

// The values of one listing, in the order written.
std::vector<int> listed(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  check(std::getline(lines, line) && line == "The list:", "a listing starts with its heading");
  std::vector<int> values;
  while (std::getline(lines, line)) {
    int value = 0;
    const char* end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(line.data(), end, value);
    check(error == std::errc() && stop == end, "a listing holds one number per line");
    values.push_back(value);
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  lt::RedirectedStreams streams(input);
  myApp app;

  // Each turn but the last reads at least one character, so a run that
  // lasts longer than that is one that no longer reads its input.
  std::size_t turns = 0;
  char code = '\0';
  do {
    check(++turns <= size + 1, "the run ends within one turn per byte of input");
    app.displayMenu();
    code = app.getInput();
    if (const auto command = commands.find(code); command != commands.end()) {
      (app.*command->second)();
    }
  } while (code != 'q' && std::cin.good());

  // What is left unread follows the "q" and the character it discards.
  const auto consumed = static_cast<std::size_t>(
      std::cin.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
  check(consumed == size || (consumed >= 2 && input[consumed - 2] == 'q'),
        "the run stops at the end of the input or at a q");

  std::istringstream errors(streams.errors.text());
  for (std::string line; std::getline(errors, line);) {
    check(complaints.count(line) == 1, "standard error holds only the known complaints");
  }

  streams.output.clear();
  app.traverse();
  const std::vector<int> forward = listed(streams.output.text());
  check(std::is_sorted(forward.begin(), forward.end()), "the list is in ascending order");
  streams.output.clear();
  app.backwards();
  const std::vector<int> backward = listed(streams.output.text());
  check(std::equal(forward.rbegin(), forward.rend(), backward.begin(), backward.end()),
        "the backward listing is the forward one reversed");
  return 0;
}
