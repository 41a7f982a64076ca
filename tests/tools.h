// SPDX-License-Identifier: MIT
//
// The programs that the configure looked for, as the tests get them: a
// found program as its absolute path, and in place of a missing one the
// line that names its Debian package (cmake/Prerequisites.cmake).
#ifndef LISTMENU_TESTS_TOOLS_H
#define LISTMENU_TESTS_TOOLS_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace listmenu::test {

/// Why the programs among `tools` that the configure did not find are
/// missing, a line each; empty when it found them all.
inline std::string missing(std::initializer_list<std::string_view> tools) {
  std::string why;
  for (const std::string_view tool : tools) {
    if (tool.empty() || tool.front() != '/') {
      why.append(tool).append("\n");
    }
  }
  return why;
}

}  // namespace listmenu::test

/// Skips the running test, saying why, unless the configure found every
/// program named. A macro, since the skip returns from the test.
#define LISTMENU_SKIP_UNLESS_FOUND(...)                                             \
  do {                                                                              \
    const std::string listmenu_missing_ = ::listmenu::test::missing({__VA_ARGS__}); \
    if (!listmenu_missing_.empty()) {                                               \
      GTEST_SKIP() << listmenu_missing_;                                            \
    }                                                                               \
  } while (false)

#endif  // LISTMENU_TESTS_TOOLS_H
