// SPDX-License-Identifier: MIT

#include "appImplement.h"

#include <cctype>
#include <iostream>
#include <limits>
#include <new>
#include <optional>

using std::cerr;
using std::cin;
using std::cout;
using std::endl;

namespace {

// Writes `prompt` and reads one int, asking again after every line that does
// not start with one. Gives nothing once standard input has ended (or broken)
// before a number was read whole. The character after the number is left in
// the input for the caller.
std::optional<int> askForNumber(const char* prompt) {
  while (true) {
    cout << prompt;
    // Skipping the blanks first tells an end of input with no number begun
    // (nothing to complain about) from one that cut off a "-". They are
    // skipped with peek and ignore, which as unformatted input functions
    // flush the prompt before they wait in every library; std::ws does not
    // in some.
    while (std::isspace(cin.peek()) != 0) {
      cin.ignore();
    }
    if (!cin.good()) {
      return std::nullopt;
    }
    int number = 0;
    if (cin >> number) {
      return number;
    }
    if (cin.bad()) {
      return std::nullopt;
    }
    // A failed extraction stores the nearer limit of int for a number beyond
    // it, and 0 for text that is no number at all.
    const bool outOfRange =
        number == std::numeric_limits<int>::max() || number == std::numeric_limits<int>::min();
    cerr << (outOfRange ? "Number out of range - try again." : "Invalid number - try again.")
         << endl;
    if (cin.eof()) {
      return std::nullopt;
    }
    // Dropping the whole line consumes input on every round, so a run of bad
    // lines ends with the input at the latest.
    cin.clear();
    cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (!cin.good()) {
      return std::nullopt;
    }
  }
}

// Runs `command` on the number read for `prompt`, then discards the one
// character after the number. Without a number there is nothing to do.
template <class Command>
void withNumber(const char* prompt, Command command) {
  if (const std::optional<int> number = askForNumber(prompt)) {
    command(*number);
    cin.ignore();
  }
}

}  // namespace

void myApp::displayMenu() {
  cout << "i = insert" << endl;
  cout << "d = delete" << endl;
  cout << "f = first item" << endl;
  cout << "t = traverse list" << endl;
  cout << "b = traverse list backwards" << endl;
  cout << "q = quit" << endl;
  cout << "? ";
}

char myApp::getInput() {
  char userInput = '\0';
  if (!cin.get(userInput)) {
    return 'q';  // no command can come any more
  }
  cin.ignore();
  return userInput;
}

void myApp::insertItem() {
  withNumber("Enter number to insert: ", [this](int number) {
    // The session goes on without this one number.
    try {
      list.Insert(number);
    } catch (const std::bad_alloc&) {
      cerr << "Out of memory - number not inserted." << endl;
    }
  });
}

void myApp::deleteItem() {
  withNumber("Enter number to delete: ", [this](int number) { list.Delete(number); });
}

void myApp::frontItem() {
  // FrontOfList needs a non-empty list; an empty one is ordinary input here.
  if (list.IsEmpty()) {
    cout << "The list is empty." << endl;
    return;
  }
  cout << list.FrontOfList() << endl;
}

void myApp::backwards() { list.RecTraverse(); }

void myApp::traverse() { list.Traverse(); }
