// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_SCRATCH_H
#define LISTMENU_TESTS_SCRATCH_H

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "process.h"

namespace listmenu::test {

/// A fresh directory of its own under the system's temporary directory,
/// removed with everything in it when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::string name = (std::filesystem::temp_directory_path() / "listmenu-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed for " + name);
    }
    path_ = name;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The bytes of `file`.
inline std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The words of `text`, split at blanks and line ends.
inline std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> all;
  for (std::string word; in >> word;) {
    all.push_back(word);
  }
  return all;
}

/// Every file below `root`, by its path relative to it.
inline std::set<std::string> filesUnder(const std::filesystem::path& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) {
      files.insert(entry.path().lexically_relative(root).string());
    }
  }
  return files;
}

/// The source tree at `source` as a newcomer has it, copied to `copy`:
/// everything but the build trees in it, those under build/ and any other
/// folder at its top that holds a CMakeCache.txt.
inline void copySourceTree(const std::filesystem::path& source, const std::filesystem::path& copy) {
  namespace fs = std::filesystem;
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() != "build" && !fs::exists(entry.path() / "CMakeCache.txt")) {
      fs::copy(entry.path(), copy / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
  }
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_SCRATCH_H
