#include "appImplement.h"

#include <iostream>

using std::cin;
using std::cout;
using std::endl;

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
  cout << "Enter number to insert: ";
  int number = 0;
  cin >> number;
  list.Insert(number);
  cin.ignore();
}

void myApp::deleteItem() {
  cout << "Enter number to delete: ";
  int number = 0;
  cin >> number;
  list.Delete(number);
  cin.ignore();
}

void myApp::frontItem() {
  cout << list.FrontOfList() << endl;
}

void myApp::backwards() {
  list.RecTraverse();
}

void myApp::traverse() {
  list.Traverse();
}
