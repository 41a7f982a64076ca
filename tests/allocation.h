#ifndef LISTMENU_TESTS_ALLOCATION_H
#define LISTMENU_TESTS_ALLOCATION_H

#include <cstddef>

// A test binary that links allocation.cpp has the global operator new and
// operator delete replaced for the whole binary by ones that count and can be
// made to fail. Every other form (arrays, nothrow) reaches them through the
// standard library's defaults.
namespace listmenu::test {

/// How many times operator new has handed out memory so far, on any thread.
[[nodiscard]] std::size_t allocationCount();

/// Makes the next call of operator new for exactly `size` bytes, and only
/// that one, throw std::bad_alloc, as it would when memory has run out. The
/// size picks out the allocation under test from those a test's own
/// recorders make on the way.
void failNextAllocationOf(std::size_t size);

}  // namespace listmenu::test

#endif  // LISTMENU_TESTS_ALLOCATION_H
