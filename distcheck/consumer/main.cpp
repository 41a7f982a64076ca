// SPDX-License-Identifier: MIT
//
// A program of someone else's against listmenu's headers and objects: the
// list on its own, then the commands' listing of their own empty list.
#include <listmenu/appImplement.h>

int main() {
  MyList<int> list;
  list.Insert(7);
  list.Insert(-2);
  list.Traverse();
  myApp().traverse();
}
