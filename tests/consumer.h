// SPDX-License-Identifier: MIT
//
// tests/consumer, the program of someone else's that the build, delivery
// and packaging tests build against listmenu in every way it can be had.
#ifndef LISTMENU_TESTS_CONSUMER_H
#define LISTMENU_TESTS_CONSUMER_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "configure.h"
#include "files.h"
#include "process.h"

namespace listmenu::test {

/// Its sources: main.cpp alone, and the CMake project around it.
inline const std::filesystem::path consumer =
    std::filesystem::path(LISTMENU_SOURCE_DIR) / "tests/consumer";

/// What it writes, however it was built: the two inserts and the listing of
/// its list, then the commands' listing of their own empty list.
inline constexpr std::string_view consumerOutput =
    "inserting at front\ninserting at front\nThe list:\n-2\n7\nThe list:\n";

/// Compiles the consumer into `folder` with the build's compiler and
/// `options` after its source, runs it, and checks what it writes.
inline void expectConsumerBuiltIn(const std::filesystem::path& folder,
                                  const std::vector<std::string>& options) {
  const std::string program = (folder / "mine").string();
  std::vector<std::string> argv = {LISTMENU_CXX, "-std=c++17", (consumer / "main.cpp").string()};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.insert(argv.end(), {"-o", program});
  ASSERT_TRUE(succeeds(argv));
  std::string output;
  ASSERT_TRUE(succeeds({program}, &output));
  EXPECT_EQ(consumerOutput, output);
}

/// Configures the consumer's CMake project into `build` against the package
/// that the -D option `where` points find_package to (CMAKE_PREFIX_PATH or
/// listmenu_DIR), asking for `version`, with this build's compiler and
/// generator. The package is required, so that one that is not found stops
/// the configure instead of sending it to fetch the sources.
[[nodiscard]] inline ::testing::AssertionResult configuresConsumer(
    const std::filesystem::path& build, const std::string& where, const std::string& version = "") {
  return configures(
      consumer, build,
      {where, "-DLISTMENU_VERSION=" + version, "-DCMAKE_REQUIRE_FIND_PACKAGE_listmenu=ON"}, nullptr,
      {LISTMENU_GENERATOR, LISTMENU_MAKE_PROGRAM});
}

/// Builds the consumer configured in `build`, runs it, and checks what it
/// writes.
inline void expectConsumerBuilt(const std::filesystem::path& build) {
  ASSERT_TRUE(succeeds({LISTMENU_CMAKE, "--build", build.string()}));
  std::string output;
  ASSERT_TRUE(succeeds({(build / "consumer").string()}, &output));
  EXPECT_EQ(consumerOutput, output);
}

/// What `pkg-config --cflags --libs listmenu` gives, a word each, with the
/// .pc file looked for in `directory` alone and `sysroot` as
/// PKG_CONFIG_SYSROOT_DIR.
inline std::vector<std::string> pkgConfigFlags(const std::filesystem::path& directory,
                                               const std::string& sysroot = "") {
  std::string said;
  EXPECT_TRUE(succeeds(
      {"/usr/bin/env", "PKG_CONFIG_LIBDIR=" + directory.string(),
       "PKG_CONFIG_SYSROOT_DIR=" + sysroot, LISTMENU_PKG_CONFIG, "--cflags", "--libs", "listmenu"},
      &said));
  return words(said);
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_CONSUMER_H
