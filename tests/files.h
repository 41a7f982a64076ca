// SPDX-License-Identifier: MIT
//
// The files of the tests: a scratch folder of their own, a file's bytes,
// the files below a folder, and a newcomer's copy of the source tree.
#ifndef LISTMENU_TESTS_FILES_H
#define LISTMENU_TESTS_FILES_H

#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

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
/// folder at its top that holds a CMakeCache.txt, and a distribution's
/// debian/, which is the packager's, not the project's.
inline void copySourceTree(const std::filesystem::path& source, const std::filesystem::path& copy) {
  namespace fs = std::filesystem;
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(source)) {
    const fs::path name = entry.path().filename();
    if (name != "build" && name != "debian" && !fs::exists(entry.path() / "CMakeCache.txt")) {
      fs::copy(entry.path(), copy / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
  }
}

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_FILES_H
