// SPDX-License-Identifier: MIT
//
// The list's own operations, in an order and with values read from arbitrary
// bytes, against a std::multiset<int> that holds what the list should: after
// every operation the list must have written exactly what the model says,
// its front and emptiness must agree with the model's, and the listings must
// show the model's values in the model's order.
#include <fuzzer/FuzzedDataProvider.h>
#include <listmenu/llADT.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "capture.h"
#include "fuzz_check.h"

namespace {

namespace lt = listmenu::test;
using listmenu::fuzz::check;

enum class Operation {
  insert,
  insertRun,
  erase,
  front,
  traverse,
  backwards,
  kMaxValue = backwards
};

// A run is up to 16 values, or, for one byte value in 256, as many as the
// list takes: long enough for RecTraverse to list by levels rather than by
// recursion over the nodes, and rare enough that most inputs stay short and fast.
constexpr std::uint8_t longRun = 255;
// Runs stop a little past the length at which RecTraverse stops recursing
// over the nodes and lists by levels, 200 values, so that an input costs
// milliseconds, not seconds.
constexpr long long longestList = 250;

// Mostly small values, so that equal values and misses are common.
int value(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange(-8, 8) : input.ConsumeIntegral<int>();
}

template <class Iterator>
std::string listing(Iterator first, Iterator last) {
  std::string text = "The list:\n";
  for (; first != last; ++first) {
    text += std::to_string(*first) + "\n";
  }
  return text;
}

// The list and its model side by side: each operation runs on both and gives
// back what the list must have written to standard output.
class Checked {
 public:
  std::string insert(int v) {
    list_.Insert(v);
    const bool atFront = model_.empty() || v < *model_.begin();
    model_.insert(v);
    return atFront ? "inserting at front\n" : "";
  }

  std::string erase(int v) {
    list_.Delete(v);
    const auto found = model_.find(v);
    if (found == model_.end()) {
      return "Sorry - item " + std::to_string(v) + " is not in the list\n";
    }
    model_.erase(found);
    return "";
  }

  // A run of new smallest values in descending order: each goes to the front.
  std::string insertRun(long long count) {
    count = std::min(count, longestList - static_cast<long long>(model_.size()));
    const long long below = model_.empty() ? 0 : *model_.begin() - 1LL;
    std::string expected;
    for (long long v = below; v > below - count && v >= INT_MIN; --v) {
      expected += insert(static_cast<int>(v));
    }
    return expected;
  }

  std::string front() const {
    check(list_.IsEmpty() == model_.empty(), "IsEmpty agrees with the model");
    if (!model_.empty()) {
      check(list_.FrontOfList() == *model_.begin(), "FrontOfList is the smallest value");
    }
    return "";
  }

  std::string traverse() const {
    list_.Traverse();
    return listing(model_.begin(), model_.end());
  }

  std::string backwards() const {
    list_.RecTraverse();
    return listing(model_.rbegin(), model_.rend());
  }

 private:
  MyList<int> list_;
  std::multiset<int> model_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  lt::RedirectedStreams streams;
  Checked checked;
  while (input.remaining_bytes() > 0) {
    std::string expected;
    switch (input.ConsumeEnum<Operation>()) {
      case Operation::insert:
        expected = checked.insert(value(input));
        break;
      case Operation::insertRun: {
        const auto length = input.ConsumeIntegral<std::uint8_t>();
        expected = checked.insertRun(length == longRun ? longestList : length % 16 + 1);
        break;
      }
      case Operation::erase:
        expected = checked.erase(value(input));
        break;
      case Operation::front:
        expected = checked.front();
        break;
      case Operation::traverse:
        expected = checked.traverse();
        break;
      case Operation::backwards:
        expected = checked.backwards();
        break;
    }
    check(streams.output.text() == expected, "the list writes what the model says");
    streams.output.clear();
  }
  return 0;
}
