#include <iostream>

#include "appImplement.h"

using std::cerr;
using std::cin;
using std::cout;
using std::endl;

int main() {
  myApp doAll;
  char code = '\0';
  do {
    doAll.displayMenu();
    code = doAll.getInput();
    switch (code) {
      case 'i':
        doAll.insertItem();
        break;
      case 'd':
        doAll.deleteItem();
        break;
      case 'f':
        doAll.frontItem();
        break;
      case 'b':
        doAll.backwards();
        break;
      case 't':
        doAll.traverse();
        break;
      case 'q':
        break;
      default:
        cerr << "Invalid input - try again." << endl;
        break;
    }
    cout << endl;
    // Once standard input has ended (or broken), no further command can
    // come: the turn that met the end was the last, as if it had been "q".
  } while (code != 'q' && cin.good());
  return 0;
}
