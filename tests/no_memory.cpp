// SPDX-License-Identifier: MIT
//
// Preloaded into the program (LD_PRELOAD) for the transcripts that run it
// without memory: every allocation function of the C library fails, the
// aligned ones included, as once the heap and the address space are used
// up. Both C++ runtimes' operator new and their exceptions allocate through
// these. LISTMENU_MEMORY_OUT says from when:
//   from-start   from the process's first call, so that nothing the
//                runtimes set aside at start-up, their reserves for
//                exceptions included, could be made;
//   after-start  (or unset) from the program's first read of standard
//                input, by which time all of that is made;
//   after-start-without-reserve
//                as after-start, but a block of 16 KiB or more fails from
//                the first call: a runtime that sets its reserve for
//                exceptions aside with malloc at start-up, as libstdc++
//                does, then has none.
// free stays glibc's own, which takes back what was allocated before.

// This file defines read, which the fortified headers define inline.
#undef _FORTIFY_SOURCE
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" {

// glibc's own functions, under the names it exports them by as well.
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
ssize_t __read(int descriptor, void* buffer, std::size_t size);

}  // extern "C"

namespace {

// Set once standard input has been read; read by every allocation, of one
// thread, as the program has.
bool inputRead = false;

// Below libstdc++'s reserve on every architecture (18 KiB and more).
constexpr std::size_t reserveSize = 16384;

bool memoryOut(std::size_t size) {
  // getenv allocates nothing, so it may be asked from inside malloc.
  const char* const from = std::getenv("LISTMENU_MEMORY_OUT");
  const auto is = [from](const char* mode) {
    return from != nullptr && std::strcmp(from, mode) == 0;
  };
  if (inputRead || is("from-start") || (size >= reserveSize && is("after-start-without-reserve"))) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept { return memoryOut(size) ? nullptr : __libc_malloc(size); }

void* calloc(std::size_t count, std::size_t size) noexcept {
  return memoryOut(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
  return memoryOut(size) ? nullptr : __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return memoryOut(size) ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return memalign(alignment, size);
}

void* valloc(std::size_t size) noexcept {
  return memalign(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), size);
}

void* pvalloc(std::size_t size) noexcept {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return memalign(page, (size + page - 1) / page * page);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  if (memoryOut(size)) {
    return ENOMEM;
  }
  void* const made = __libc_memalign(alignment, size);
  if (made == nullptr) {
    return ENOMEM;
  }
  *block = made;
  return 0;
}

ssize_t read(int descriptor, void* buffer, std::size_t size) {
  inputRead = inputRead || descriptor == STDIN_FILENO;
  return __read(descriptor, buffer, size);
}

}  // extern "C"
