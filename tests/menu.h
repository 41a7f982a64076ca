// SPDX-License-Identifier: MIT
//
// The menu as its user sees it: the one copy that the tests and the
// dialogue benchmark's floor write or expect.
#ifndef LISTMENU_TESTS_MENU_H
#define LISTMENU_TESTS_MENU_H

#include <array>
#include <string>
#include <string_view>

namespace listmenu::test {

/// The six menu lines, each flushed on its own, and the "? " prompt, which
/// the read of the command flushes.
inline constexpr std::array<std::string_view, 7> menuLines = {"i = insert\n",
                                                              "d = delete\n",
                                                              "f = first item\n",
                                                              "t = traverse list\n",
                                                              "b = traverse list backwards\n",
                                                              "q = quit\n",
                                                              "? "};

/// The whole menu and its prompt, which start every turn.
inline const std::string menu = [] {
  std::string all;
  for (const std::string_view line : menuLines) {
    all += line;
  }
  return all;
}();

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_MENU_H
