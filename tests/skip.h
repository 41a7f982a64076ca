// SPDX-License-Identifier: MIT
//
// The one way a GoogleTest case says that it cannot run here: it skips
// itself, and CTest, which takes a test whose output holds "[  SKIPPED ]"
// for skipped, reports it as not run.
#ifndef LISTMENU_TESTS_SKIP_H
#define LISTMENU_TESTS_SKIP_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace listmenu::test {

/// Whether every one of `paths` is set: the configure leaves a tool's path
/// empty when it was not found, or when this build does not look for it.
inline bool allFound(std::initializer_list<std::string_view> paths) {
  for (const std::string_view path : paths) {
    if (path.empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace listmenu::test

/// Skips the running test, as a check that cannot run here, unless every
/// tool it names (the LISTMENU_* paths of the tools) was found; the
/// configure's summary says what is missing. For a test body or a
/// fixture's SetUp.
#define LISTMENU_NEEDS(...)                                    \
  if (!::listmenu::test::allFound({__VA_ARGS__})) /* NOLINT */ \
  GTEST_SKIP() << "needs " #__VA_ARGS__ ", which this build did not find or does not look for"

#endif  // LISTMENU_TESTS_SKIP_H
