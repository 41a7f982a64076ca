// SPDX-License-Identifier: MIT

#include "allocation.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed: each counter is only ever added to, and a reading taken after the
// work it measures has been joined or sequenced before it.
std::atomic<std::size_t> count{0};
std::atomic<std::size_t> requestedBytes{0};
std::atomic<std::size_t> usableBytes{0};
constexpr std::size_t noSize = 0;  // operator new never sees 0: it asks malloc for 1
std::atomic<std::size_t> failingSize{noSize};

void* allocate(std::size_t size) {
  if (size == 0) {
    size = 1;
  }
  // The plain load first keeps the usual call, with nothing armed, free of a
  // locked instruction; the benchmarks time allocations through here.
  std::size_t armed = size;
  if (failingSize.load(std::memory_order_relaxed) == size &&
      failingSize.compare_exchange_strong(armed, noSize)) {
    throw std::bad_alloc();
  }
  void* memory = std::malloc(size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  count.fetch_add(1, std::memory_order_relaxed);
  requestedBytes.fetch_add(size, std::memory_order_relaxed);
  usableBytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed);
  return memory;
}

}  // namespace

namespace listmenu::test {

AllocationTotals allocationTotals() {
  return {count.load(), requestedBytes.load(), usableBytes.load()};
}

void failNextAllocationOf(std::size_t size) { failingSize.store(size); }

}  // namespace listmenu::test

void* operator new(std::size_t size) { return allocate(size); }

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
