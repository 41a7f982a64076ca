// SPDX-License-Identifier: MIT
#include "appImplement.h"

// Inserts 7, then -2 at the front, so the listing reads -2, 7.
int main() {
  MyList<int> list;
  list.Insert(7);
  list.Insert(-2);
  list.Traverse();
  myApp().traverse();
}
