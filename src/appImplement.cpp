#include "appImplement.h"

#include <iostream>

using std::cin;
using std::cout;
using std::endl;

namespace {

// The prompt is not flushed here: the read that follows flushes it, through
// the tie of standard input to standard output. The character after the
// number is left for the caller to discard once the list has been changed.
int askForNumber(const char* prompt) {
  cout << prompt;
  int number = 0;
  cin >> number;
  return number;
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
  cin.get(userInput);
  cin.ignore();
  return userInput;
}

void myApp::insertItem() {
  list.Insert(askForNumber("Enter number to insert: "));
  cin.ignore();
}

void myApp::deleteItem() {
  list.Delete(askForNumber("Enter number to delete: "));
  cin.ignore();
}

void myApp::frontItem() { cout << list.FrontOfList() << endl; }

void myApp::backwards() { list.RecTraverse(); }

void myApp::traverse() { list.Traverse(); }
