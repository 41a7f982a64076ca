// SPDX-License-Identifier: MIT
//
// Preloaded into the program (LD_PRELOAD) for the transcripts that run it
// without memory: every malloc of less than a page fails, as once the heap
// is used up. Both C++ runtimes' operator new allocate through malloc. What
// they set aside at start-up is larger (libstdc++'s reserve for throwing
// while memory is out), and the program's own allocations, a list node
// each, are far smaller.
#include <cerrno>
#include <cstddef>

extern "C" {

void* __libc_malloc(std::size_t size) noexcept;  // glibc's own malloc

void* malloc(std::size_t size) noexcept {
  constexpr std::size_t page = 4096;
  if (size < page) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}
}
