// SPDX-License-Identifier: MIT
//
// The command that compiled a unit, read from a compile database.
#ifndef LISTMENU_TESTS_COMPILE_COMMANDS_H
#define LISTMENU_TESTS_COMPILE_COMMANDS_H

#include <gtest/gtest.h>

#include <string>

#include "process.h"

namespace listmenu::test {

/// The command that compiled `unit` of src/listmenu, from the compile
/// database at `database`.
inline std::string compileCommand(const std::string& database, const std::string& unit) {
  std::string command;
  EXPECT_TRUE(succeeds({LISTMENU_CMAKE, "-DDATABASE=" + database,
                        "-DFILE=" LISTMENU_SOURCE_DIR "/src/listmenu/" + unit, "-P",
                        LISTMENU_SOURCE_DIR "/tests/compile_command.cmake"},
                       &command));
  return command;
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_COMPILE_COMMANDS_H
