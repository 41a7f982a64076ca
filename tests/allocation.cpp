#include "allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};
constexpr std::size_t noSize = 0;  // operator new never sees 0: it asks malloc for 1
std::atomic<std::size_t> failingSize{noSize};

}  // namespace

namespace listmenu::test {

std::size_t allocationCount() { return allocations.load(); }

void failNextAllocationOf(std::size_t size) { failingSize.store(size); }

}  // namespace listmenu::test

void* operator new(std::size_t size) {
  if (size == 0) {
    size = 1;
  }
  std::size_t armed = size;
  if (failingSize.compare_exchange_strong(armed, noSize)) {
    throw std::bad_alloc();
  }
  ++allocations;
  if (void* memory = std::malloc(size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
