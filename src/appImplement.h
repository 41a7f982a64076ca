#ifndef LISTMENU_APPIMPLEMENT_H
#define LISTMENU_APPIMPLEMENT_H

#include "llADT.h"

/// The menu over one sorted list of ints: writes the menu, reads the command
/// character and turns each command into one call on the list.
///
/// Prompts end without a line end or a flush of their own; they reach the
/// screen because standard input stays tied to standard output, which flushes
/// it before every read. The list, and every node in it, lives and dies with
/// this object.
class myApp {
 private:
  MyList<int> list;

 public:
  /// Writes the six menu lines and the "? " prompt.
  void displayMenu();

  /// Reads one raw character, blanks and line ends included, and discards the
  /// character after it (the line end when one letter was typed).
  char getInput();

  /// Prompts for a number and inserts it; discards one character after it.
  void insertItem();

  /// Prompts for a number and deletes it; discards one character after it.
  void deleteItem();

  /// Writes the first value. The list must not be empty.
  void frontItem();

  void backwards();
  void traverse();
};

#endif  // LISTMENU_APPIMPLEMENT_H
