// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_CONFIGURE_H
#define LISTMENU_TESTS_CONFIGURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace listmenu::test {

/// A CMake generator and the build tool that runs what it writes.
struct Generator {
  std::string name;
  std::string program;
};

/// Unix Makefiles, run by the make that this build found.
inline const Generator makefiles{"Unix Makefiles", LISTMENU_MAKE};

/// The one way a test configures a tree of its own: `source` into `build`
/// with `generator` and this build's C++ compiler, then `options`, where a
/// later -D of a variable stands over an earlier one. What the configure
/// says goes to `output`.
[[nodiscard]] inline ::testing::AssertionResult configures(
    const std::filesystem::path& source, const std::filesystem::path& build,
    const std::vector<std::string>& options = {}, std::string* output = nullptr,
    const Generator& generator = makefiles) {
  std::vector<std::string> argv = {LISTMENU_CMAKE,
                                   "-S",
                                   source.string(),
                                   "-B",
                                   build.string(),
                                   "-G",
                                   generator.name,
                                   "-DCMAKE_MAKE_PROGRAM=" + generator.program,
                                   "-DCMAKE_CXX_COMPILER=" LISTMENU_CXX};
  argv.insert(argv.end(), options.begin(), options.end());
  return succeeds(argv, output);
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_CONFIGURE_H
