// SPDX-License-Identifier: MIT

#ifndef LISTMENU_APPIMPLEMENT_H
#define LISTMENU_APPIMPLEMENT_H

#include "llADT.h"

/// The menu over one sorted list of ints: writes the menu, reads the command
/// character, and carries out the five commands on the list that main's loop
/// dispatches to it.
///
/// Prompts end without a line end or a flush of their own. The list, and
/// every node in it, lives and dies with this object.
class myApp {
 private:
  MyList<int> list;

 public:
  /// Writes the six menu lines and the "? " prompt.
  void displayMenu();

  /// Reads one raw character, blanks and line ends included, and discards the
  /// character after it (the line end when one letter was typed). Gives 'q'
  /// when standard input has ended or failed before a character could be read.
  char getInput();

  /// Prompts for a number and inserts it; discards one character after it.
  /// A line that does not start with an int is refused on standard error
  /// and the prompt comes again; at the end of input nothing is inserted.
  /// An allocation failure is reported on standard error.
  void insertItem();

  /// Prompts for a number and deletes it, reading it as insertItem does.
  void deleteItem();

  /// Writes the first value, or says that the list is empty.
  void frontItem();

  void backwards();
  void traverse();
};

#endif  // LISTMENU_APPIMPLEMENT_H
