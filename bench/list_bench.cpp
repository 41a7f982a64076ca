// SPDX-License-Identifier: MIT
//
// MyList<int>, linked from the delivered listobject, against the two standard
// containers a user would reach for instead: std::list<int> walked the same
// way, and std::multiset<int>. All three write the same text, so each case
// times the same work; std::cout goes to a buffer that throws what it holds
// away, so that formatting is measured and the terminal is not.

#include <benchmark/benchmark.h>
#include <listmenu/llADT.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <list>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <streambuf>
#include <string>
#include <type_traits>
#include <vector>

#include "allocation.h"
#include "capture.h"

namespace {

using std::cout;
using std::endl;

// Keeps a buffer so that formatting writes into memory as a real stream's
// would, and drops its contents whenever it fills or is flushed.
class DiscardingBuffer : public std::streambuf {
 public:
  DiscardingBuffer() { empty(); }

 protected:
  int_type overflow(int_type c) override {
    empty();
    return traits_type::not_eof(c);
  }
  int sync() override {
    empty();
    return 0;
  }

 private:
  void empty() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  std::array<char, 4096> buffer_{};
};

// std::cout writes into a DiscardingBuffer for as long as this lives. Only
// a benchmark's body holds one: the library reports on std::cout in between.
class DiscardedOutput {
  DiscardingBuffer discarded_;
  listmenu::test::Rerouted rerouted_{cout, discarded_};
};

// The three containers behind one face. Each writes what MyList writes: the
// message for a new front value, the one for a missing value, the listings.
struct SortedMyList {
  static constexpr const char* name = "MyList";
  MyList<int> list;

  void insert(int value) { list.Insert(value); }
  void erase(int value) { list.Delete(value); }
  void forward() const { list.Traverse(); }
  void backward() const { list.RecTraverse(); }
};

// What Traverse writes, for a standard container.
template <class Values>
void writeForward(const Values& values) {
  cout << "The list:" << endl;
  for (const int value : values) {
    cout << value << endl;
  }
}

// The same algorithm as MyList: walk to the first greater value and insert
// before it; walk to the first equal value and erase it.
struct WalkedStdList {
  static constexpr const char* name = "std::list";
  std::list<int> list;

  void insert(int value) {
    const auto place =
        std::find_if(list.begin(), list.end(), [value](int there) { return value < there; });
    if (place == list.begin()) {
      cout << "inserting at front\n";
    }
    list.insert(place, value);
  }
  void erase(int value) {
    const auto match = std::find(list.begin(), list.end(), value);
    if (match == list.end()) {
      cout << "Sorry - item " << value << " is not in the list\n";
      return;
    }
    list.erase(match);
  }
  void forward() const { writeForward(list); }
};

// A balanced tree: a logarithmic search in place of the walk. An equal value
// goes behind the equal ones and the front-most one is erased, as in MyList.
struct SortedMultiset {
  static constexpr const char* name = "std::multiset";
  std::multiset<int> set;

  void insert(int value) {
    if (set.empty() || value < *set.begin()) {
      cout << "inserting at front\n";
    }
    set.insert(value);
  }
  void erase(int value) {
    const auto match = set.lower_bound(value);
    if (match == set.end() || *match != value) {
      cout << "Sorry - item " << value << " is not in the list\n";
      return;
    }
    set.erase(match);
  }
  void forward() const { writeForward(set); }
};

// 0 .. n-1 in an order fixed by `seed`, so every run and every container
// sees the same values in the same order.
std::vector<int> shuffled(std::size_t n, std::uint32_t seed) {
  std::vector<int> values(n);
  std::iota(values.begin(), values.end(), 0);
  std::shuffle(values.begin(), values.end(), std::mt19937(seed));
  return values;
}

constexpr std::uint32_t insertSeed = 1;
constexpr std::uint32_t deleteSeed = 2;

// How many values already present are smaller than each one inserted (the
// nodes an insertion walks past), summed over `order`. With `removing`,
// each value is taken out instead of put in, counted against the values
// still present (the nodes a deletion walks past). A Fenwick tree over the
// values 0 .. n-1 keeps it at n log n.
double nodesWalked(const std::vector<int>& order, bool removing) {
  const std::size_t n = order.size();
  std::vector<std::int64_t> tree(n + 1, 0);
  auto add = [&tree, n](std::size_t at, std::int64_t delta) {
    for (std::size_t i = at + 1; i <= n; i += i & (~i + 1)) {
      tree[i] += delta;
    }
  };
  auto smaller = [&tree](std::size_t at) {
    std::int64_t sum = 0;
    for (std::size_t i = at; i > 0; i -= i & (~i + 1)) {
      sum += tree[i];
    }
    return sum;
  };
  if (removing) {
    for (std::size_t value = 0; value < n; ++value) {
      add(value, 1);
    }
  }
  std::int64_t walked = 0;
  for (const int value : order) {
    const auto at = static_cast<std::size_t>(value);
    walked += smaller(at);
    add(at, removing ? -1 : 1);
  }
  return static_cast<double>(walked);
}

benchmark::Counter perItem(double items) {
  return {items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

// Builds a container from n values in random order. Reports the time per
// insertion and per node walked, and what the allocator handed out for
// each value stored.
template <class Sorted>
void build(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> values = shuffled(n, insertSeed);
  const DiscardedOutput discarded;
  std::optional<Sorted> sorted;
  listmenu::test::AllocationTotals made;
  for (auto _ : state) {
    const auto before = listmenu::test::allocationTotals();
    sorted.emplace();
    for (const int value : values) {
      sorted->insert(value);
    }
    const auto after = listmenu::test::allocationTotals();
    made.count += after.count - before.count;
    made.requestedBytes += after.requestedBytes - before.requestedBytes;
    made.usableBytes += after.usableBytes - before.usableBytes;
    state.PauseTiming();
    sorted.reset();
    state.ResumeTiming();
  }
  const double stored = static_cast<double>(n) * static_cast<double>(state.iterations());
  state.counters["per_insert"] = perItem(static_cast<double>(n));
  state.counters["allocations_per_value"] = static_cast<double>(made.count) / stored;
  state.counters["requested_bytes_per_value"] = static_cast<double>(made.requestedBytes) / stored;
  state.counters["usable_bytes_per_value"] = static_cast<double>(made.usableBytes) / stored;
  state.counters["n"] = static_cast<double>(n);
  if (!std::is_same_v<Sorted, SortedMultiset>) {
    state.counters["per_node_walked"] = perItem(nodesWalked(values, false));
  }
}

// Deletes every value, in a second random order, from a container built as
// in `build`; the building is not timed.
template <class Sorted>
void erase(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> values = shuffled(n, insertSeed);
  const std::vector<int> doomed = shuffled(n, deleteSeed);
  const DiscardedOutput discarded;
  std::optional<Sorted> sorted;
  for (auto _ : state) {
    state.PauseTiming();
    sorted.emplace();
    for (const int value : values) {
      sorted->insert(value);
    }
    state.ResumeTiming();
    for (const int value : doomed) {
      sorted->erase(value);
    }
  }
  state.counters["per_delete"] = perItem(static_cast<double>(n));
  state.counters["n"] = static_cast<double>(n);
  if (!std::is_same_v<Sorted, SortedMultiset>) {
    state.counters["per_node_walked"] = perItem(nodesWalked(doomed, true));
  }
}

// A container of n values, built in descending order: every insertion is at
// the front, so even ten million take linear time.
template <class Sorted>
void fill(Sorted& sorted, std::size_t n) {
  for (auto value = static_cast<int>(n); value-- > 0;) {
    sorted.insert(value);
  }
}

// MyList over nodes scattered across the heap, as a long run of inserts and
// deletes in random order leaves them: each node is allocated on its own, as
// Insert allocates it, and the list runs through them in a random order of
// their addresses, so that each step of a walk of a long list misses the
// cache. The list frees them as its own.
class ScatteredList : public MyList<int> {
 public:
  void scatter(std::size_t n) {
    std::vector<MyNode<int>*> nodes(n);
    for (MyNode<int>*& node : nodes) {
      node = new MyNode<int>{0, nullptr};
    }
    std::shuffle(nodes.begin(), nodes.end(), std::mt19937(scatterSeed));
    for (std::size_t at = n; at-- > 0;) {
      *nodes[at] = MyNode<int>{static_cast<int>(at), head};
      head = nodes[at];
    }
  }

 private:
  static constexpr std::uint32_t scatterSeed = 3;
};

struct ScatteredMyList {
  static constexpr const char* name = "MyList scattered";
  ScatteredList list;

  void forward() const { list.Traverse(); }
  void backward() const { list.RecTraverse(); }
};

void fill(ScatteredMyList& scattered, std::size_t n) { scattered.list.scatter(n); }

// Lists a container of n values, front to back or (MyList only) back to
// front, with `listing`.
template <class Sorted, void (Sorted::*listing)() const>
void list(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const DiscardedOutput discarded;
  Sorted sorted;
  fill(sorted, n);
  for (auto _ : state) {
    (sorted.*listing)();
  }
  state.counters["per_value"] = perItem(static_cast<double>(n));
  state.counters["n"] = static_cast<double>(n);
}

constexpr std::array<std::int64_t, 3> walkedSizes{1000, 10000, 100000};
// The listings start below the length up to which the backward listing
// recurses, so that both of its ways are measured.
constexpr std::array<std::int64_t, 6> listedSizes{100, 1000, 10000, 100000, 1000000, 10000000};

// Every case is repeated and reported by its median, which a moment's load
// from elsewhere on the machine does not move; run with random interleaving,
// the repetitions of different cases take turns. The walks, a few tens of
// seconds each at 100,000 values, are repeated fewer times than the
// listings, under a second each, which vary more: a listing that waits on
// memory can take a fifth longer in one repetition than in the next.
benchmark::internal::Benchmark* walked(benchmark::internal::Benchmark* bench, std::int64_t n) {
  return bench->Arg(n)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(n >= 100000 ? 3 : 5)
      ->ReportAggregatesOnly();
}
benchmark::internal::Benchmark* listed(benchmark::internal::Benchmark* bench, std::int64_t n) {
  return bench->Arg(n)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();
}

template <class Sorted>
void registerCases() {
  const std::string name = Sorted::name;
  for (const std::int64_t n : walkedSizes) {
    walked(benchmark::RegisterBenchmark(("build/" + name).c_str(), build<Sorted>), n);
    walked(benchmark::RegisterBenchmark(("delete/" + name).c_str(), erase<Sorted>), n);
  }
  for (const std::int64_t n : listedSizes) {
    listed(
        benchmark::RegisterBenchmark(("forward/" + name).c_str(), list<Sorted, &Sorted::forward>),
        n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerCases<SortedMyList>();
  registerCases<WalkedStdList>();
  registerCases<SortedMultiset>();
  for (const std::int64_t n : listedSizes) {
    listed(benchmark::RegisterBenchmark("backward/MyList",
                                        list<SortedMyList, &SortedMyList::backward>),
           n);
    listed(benchmark::RegisterBenchmark("forward/MyList scattered",
                                        list<ScatteredMyList, &ScatteredMyList::forward>),
           n);
    listed(benchmark::RegisterBenchmark("backward/MyList scattered",
                                        list<ScatteredMyList, &ScatteredMyList::backward>),
           n);
  }
  benchmark::AddCustomContext("sizeof(MyNode<int>)", std::to_string(sizeof(MyNode<int>)));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
