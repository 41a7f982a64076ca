// SPDX-License-Identifier: MIT
//
// tests/consumer, the program of someone else's that the build and
// delivery tests build against listmenu in every way it can be had.
#ifndef LISTMENU_TESTS_CONSUMER_H
#define LISTMENU_TESTS_CONSUMER_H

#include <filesystem>
#include <string_view>

namespace listmenu::test {

/// Its sources: main.cpp alone, and the CMake project around it.
inline const std::filesystem::path consumer =
    std::filesystem::path(LISTMENU_SOURCE_DIR) / "tests/consumer";

/// What it writes, however it was built: the two inserts and the listing of
/// its list, then the commands' listing of their own empty list.
inline constexpr std::string_view consumerOutput =
    "inserting at front\ninserting at front\nThe list:\n-2\n7\nThe list:\n";

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_CONSUMER_H
