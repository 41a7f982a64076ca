// SPDX-License-Identifier: MIT

#ifndef LISTMENU_TESTS_ALLOCATION_H
#define LISTMENU_TESTS_ALLOCATION_H

#include <cstddef>

// A binary that links allocation.cpp has the global operator new and
// operator delete replaced for the whole binary by ones that count and can be
// made to fail. Every other form (arrays, nothrow) reaches them through the
// standard library's defaults. The tests and the benchmarks both link it.
namespace listmenu::test {

/// What operator new has handed out since the program started, on any
/// thread. The difference of two readings is what happened between them.
struct AllocationTotals {
  std::size_t count = 0;           // successful calls
  std::size_t requestedBytes = 0;  // the sizes the callers asked for
  std::size_t usableBytes = 0;     // what malloc really gave them (malloc_usable_size)
};

[[nodiscard]] AllocationTotals allocationTotals();

/// Makes the next call of operator new for exactly `size` bytes, and only
/// that one, throw std::bad_alloc, as it would when memory has run out. The
/// size picks out the allocation under test from those a test's own
/// recorders make on the way.
void failNextAllocationOf(std::size_t size);

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_ALLOCATION_H
