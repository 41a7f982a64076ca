// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <listmenu/llADT.h>
#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstddef>
#include <functional>
#include <ios>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "allocation.h"
#include "capture.h"

namespace {

namespace lt = listmenu::test;
using lt::RedirectedStreams;

constexpr const char* front = "inserting at front\n";

// The value at `index` of a long test list of `length` values: 0 .. length-1
// shifted down by half the length, so that negatives are in it.
constexpr int longListValue(int index, int length) { return index - length / 2; }

// Reads the nodes straight from `head`, so that the checks on order and on
// node identity do not depend on the listings they also test.
class InspectableList : public MyList<int> {
 public:
  [[nodiscard]] std::vector<int> values() const {
    std::vector<int> all;
    for (const MyNode<int>* node = head; node != nullptr; node = node->next) {
      all.push_back(node->data);
    }
    return all;
  }
  [[nodiscard]] const MyNode<int>* node(std::size_t index) const {
    const MyNode<int>* node = head;
    for (; node != nullptr && index > 0; --index) {
      node = node->next;
    }
    return node;
  }
  [[nodiscard]] std::vector<const MyNode<int>*> nodes() const {
    std::vector<const MyNode<int>*> all;
    for (const MyNode<int>* node = head; node != nullptr; node = node->next) {
      all.push_back(node);
    }
    return all;
  }

  /// Builds the list longListValue(0 .. length-1) straight from nodes: a long
  /// list then costs no quadratic run of Inserts. The nodes are single allocations, as Insert's
  /// are, so the destructor frees them as its own.
  static void build(InspectableList& list, int length) {
    for (int value = length - 1; value >= 0; --value) {
      list.head = new MyNode<int>{longListValue(value, length), list.head};
    }
  }
};

// Runs `body` on a thread whose stack has exactly `bytes`, so that a test
// holds the stack it means whatever limit the shell set for the main thread.
void runOnStackOf(std::size_t bytes, std::function<void()> body) {
  pthread_attr_t attributes;
  ASSERT_EQ(0, pthread_attr_init(&attributes));
  ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, bytes));
  pthread_t thread;
  const auto start = [](void* job) -> void* {
    (*static_cast<std::function<void()>*>(job))();
    return nullptr;
  };
  ASSERT_EQ(0, pthread_create(&thread, &attributes, start, &body));
  EXPECT_EQ(0, pthread_join(thread, nullptr));
  pthread_attr_destroy(&attributes);
}

// A copy would share the nodes that each list frees as its own.
static_assert(!std::is_copy_constructible_v<MyList<int>> && !std::is_copy_assignable_v<MyList<int>>,
              "a list owns its nodes alone");
static_assert(std::is_nothrow_move_constructible_v<MyList<int>> &&
                  std::is_nothrow_move_assignable_v<MyList<int>>,
              "a list hands its nodes over, as the standard containers do");

// A list made and filled elsewhere, as a function of one's own returns it.
MyList<int> madeOf(const std::vector<int>& values) {
  MyList<int> made;
  for (int value : values) {
    made.Insert(value);
  }
  return made;
}

class MyListTest : public ::testing::Test {
 protected:
  void fill(const std::vector<int>& values) {
    for (int value : values) {
      list.Insert(value);
    }
    streams.output.clear();
  }

  RedirectedStreams streams;
  InspectableList list;  // after `streams`: destroyed while output is still captured
};

TEST_F(MyListTest, insertKeepsAscendingOrderAndSaysWhenAtFront) {
  struct Row {
    std::vector<int> inserted;
    std::vector<int> expected;
    std::string written;
  };
  const std::vector<Row> rows = {
      {{5}, {5}, front},
      {{5, 3, 8}, {3, 5, 8}, std::string(front) + front},
      {{-2, 7, 0}, {-2, 0, 7}, front},
      {{7, 0, -2}, {-2, 0, 7}, std::string(front) + front + front},
      {{0, -2, 7}, {-2, 0, 7}, std::string(front) + front},
      // Equal to the first value: goes behind it, not to the front.
      {{3, 3, 3}, {3, 3, 3}, front},
      {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, std::string(front) + front},
      {{INT_MIN, INT_MAX, 0, INT_MIN}, {INT_MIN, INT_MIN, 0, INT_MAX}, front},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.inserted));
    RedirectedStreams output;
    InspectableList fresh;
    for (int value : row.inserted) {
      fresh.Insert(value);
    }
    EXPECT_EQ(row.expected, fresh.values());
    EXPECT_EQ(row.written, output.output.text());
    EXPECT_TRUE(output.output.flushed().empty()) << "the front message must not flush";
  }
}

TEST_F(MyListTest, failedAllocationInInsertLeavesTheListAsItWas) {
  fill({3, 5, 8});
  const auto before = list.nodes();
  EXPECT_THROW(
      {
        lt::failNextAllocationOf(sizeof(MyNode<int>));
        list.Insert(4);
      },
      std::bad_alloc);
  EXPECT_EQ(before, list.nodes());
  EXPECT_EQ((std::vector<int>{3, 5, 8}), list.values());
  EXPECT_EQ("", streams.output.text());

  list.Insert(4);
  EXPECT_EQ((std::vector<int>{3, 4, 5, 8}), list.values());
}

// The nodes change hands, not values: the same nodes, in the same order, and
// the source empty and usable. The assignment frees the nodes it replaces,
// which the sanitizers' and valgrind's leak checks see.
TEST_F(MyListTest, movingHandsTheNodesOverAndLeavesTheSourceEmptyAndUsable) {
  fill({5, 3, 8});
  const auto nodes = list.nodes();

  InspectableList taken(std::move(list));
  EXPECT_EQ(nodes, taken.nodes());
  EXPECT_TRUE(list.IsEmpty());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  list.Insert(1);
  EXPECT_EQ(std::vector<int>{1}, list.values());

  InspectableList target;
  target.Insert(4);
  target.Insert(2);
  target = std::move(taken);
  EXPECT_EQ(nodes, target.nodes());
  EXPECT_TRUE(taken.IsEmpty());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  taken.Insert(7);
  EXPECT_EQ(std::vector<int>{7}, taken.values());

  InspectableList& same = target;
  target = std::move(same);
  EXPECT_EQ(nodes, target.nodes());

  MyList<int> returned = madeOf({2, 1});
  EXPECT_EQ(1, returned.FrontOfList());
  returned = madeOf({9});
  EXPECT_EQ(9, returned.FrontOfList());
}

TEST_F(MyListTest, equalValueGoesBehindOlderOnesAndDeleteTakesTheOldest) {
  fill({4, 9});
  const MyNode<int>* older = list.node(0);
  list.Insert(4);  // giving [4 (older), 4 (newer), 9]
  const MyNode<int>* newer = list.node(1);
  EXPECT_EQ(older, list.node(0));
  EXPECT_NE(older, newer);

  list.Delete(4);
  EXPECT_EQ((std::vector<int>{4, 9}), list.values());
  EXPECT_EQ(newer, list.node(0));
  EXPECT_EQ("", streams.output.text());
}

TEST_F(MyListTest, deleteRemovesOneMatchOrSaysItIsMissing) {
  struct Row {
    const char* what;
    std::vector<int> initial;
    int deleted;
    std::vector<int> expected;
    std::string written;
  };
  const std::vector<Row> rows = {
      {"first", {3, 5, 8}, 3, {5, 8}, ""},
      {"middle", {3, 5, 8}, 5, {3, 8}, ""},
      {"last", {3, 5, 8}, 8, {3, 5}, ""},
      {"only", {5}, 5, {}, ""},
      {"one of two equal", {4, 4}, 4, {4}, ""},
      {"missing between", {3, 5, 8}, 4, {3, 5, 8}, "Sorry - item 4 is not in the list\n"},
      {"missing beyond", {3, 5, 8}, 9, {3, 5, 8}, "Sorry - item 9 is not in the list\n"},
      {"from empty", {}, 7, {}, "Sorry - item 7 is not in the list\n"},
      {"negative from empty", {}, -12, {}, "Sorry - item -12 is not in the list\n"},
      {"smallest int", {INT_MIN, INT_MAX}, INT_MIN, {INT_MAX}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    InspectableList fresh;
    for (int value : row.initial) {
      fresh.Insert(value);
    }
    RedirectedStreams output;
    fresh.Delete(row.deleted);
    EXPECT_EQ(row.expected, fresh.values());
    EXPECT_EQ(row.written, output.output.text());
    EXPECT_TRUE(output.output.flushed().empty()) << "the missing message must not flush";
  }
}

TEST_F(MyListTest, deleteLastLeavesPredecessorAsTail) {
  fill({3, 5, 8});
  list.Delete(8);
  const MyNode<int>* tail = list.node(1);
  ASSERT_NE(nullptr, tail);
  EXPECT_EQ(5, tail->data);
  EXPECT_EQ(nullptr, tail->next);
  list.Insert(6);  // the new tail links where 8 was
  EXPECT_EQ((std::vector<int>{3, 5, 6}), list.values());
}

TEST_F(MyListTest, deleteOnlyValueEmptiesTheList) {
  fill({5});
  list.Delete(5);
  EXPECT_TRUE(list.IsEmpty());
  list.Insert(2);  // the next insertion is a front one again
  EXPECT_EQ(front, streams.output.text());
}

TEST_F(MyListTest, isEmptyAndFrontFollowTheFirstNode) {
  EXPECT_TRUE(list.IsEmpty());
  fill({5, 3, 8});
  EXPECT_FALSE(list.IsEmpty());
  EXPECT_EQ(3, list.FrontOfList());
  list.Delete(3);
  EXPECT_EQ(5, list.FrontOfList());
  EXPECT_EQ((std::vector<int>{5, 8}), list.values());
  EXPECT_EQ("", streams.output.text());
}

// Where assertions are on, the precondition stops the program at once; the
// menu asks IsEmpty first and never gets here.
TEST(MyListDeathTest, frontOfAnEmptyListFailsItsAssertion) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const MyList<int> list;
  EXPECT_DEATH(static_cast<void>(list.FrontOfList()), "FrontOfList needs a non-empty list");
#endif
}

// Each listing's flushes: Traverse ends every line with endl, RecTraverse
// leaves its heading unflushed and ends every value with endl. Neither
// changes the list.
struct Flushes {
  std::vector<int> inserted;
  std::vector<std::string> forward;   // what Traverse flushes, leaving nothing pending
  std::vector<std::string> backward;  // what RecTraverse flushes
  std::string backwardPending;
};

TEST_F(MyListTest, listingsFlushTheirLinesAndLeaveTheListAlone) {
  const std::vector<Flushes> cases = {
      {{}, {"The list:\n"}, {}, "The list:\n"},
      {{5, 3, 8}, {"The list:\n", "3\n", "5\n", "8\n"}, {"The list:\n8\n", "5\n", "3\n"}, ""},
  };
  for (const Flushes& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.inserted));
    InspectableList fresh;
    for (const int value : row.inserted) {
      fresh.Insert(value);
    }
    const std::vector<int> before = fresh.values();
    streams.output.clear();
    fresh.Traverse();
    EXPECT_EQ(row.forward, streams.output.flushed());
    EXPECT_EQ("", streams.output.pending());

    streams.output.clear();
    fresh.RecTraverse();
    EXPECT_EQ(row.backward, streams.output.flushed());
    EXPECT_EQ(row.backwardPending, streams.output.pending());
    EXPECT_EQ(before, fresh.values());
  }
}

TEST_F(MyListTest, listingsWriteNegativesAndExtremesInDecimal) {
  fill({INT_MAX, -40, INT_MIN});
  list.Traverse();
  list.RecTraverse();
  EXPECT_EQ(
      "The list:\n-2147483648\n-40\n2147483647\n"
      "The list:\n2147483647\n-40\n-2147483648\n",
      streams.output.text());
}

// The nodes of a list, built straight into pages of their own and made
// read-only once linked: a listing that wrote to a node, even to undo the
// write a moment later, would end the test with SIGSEGV.
class ReadOnlyNodes {
 public:
  /// The values longListValue(0 .. length-1), as InspectableList::build
  /// makes them.
  explicit ReadOnlyNodes(int length)
      : bytes_(std::max<std::size_t>(1, static_cast<std::size_t>(length)) * sizeof(MyNode<int>)),
        memory_(mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
    if (memory_ == MAP_FAILED) {
      throw std::system_error(errno, std::generic_category(), "mmap");
    }
    auto* const nodes = static_cast<MyNode<int>*>(memory_);
    for (int index = length - 1; index >= 0; --index) {
      new (&nodes[index]) MyNode<int>{longListValue(index, length), first_};
      first_ = &nodes[index];
    }
    if (mprotect(memory_, bytes_, PROT_READ) != 0) {
      throw std::system_error(errno, std::generic_category(), "mprotect");
    }
  }
  ~ReadOnlyNodes() { munmap(memory_, bytes_); }
  ReadOnlyNodes(const ReadOnlyNodes&) = delete;
  ReadOnlyNodes& operator=(const ReadOnlyNodes&) = delete;

  [[nodiscard]] MyNode<int>* first() const { return first_; }

 private:
  std::size_t bytes_;
  void* memory_;
  MyNode<int>* first_ = nullptr;
};

// A list over nodes that it does not own: it lets go of them before the
// list's own destructor could free them.
class BorrowingList : public MyList<int> {
 public:
  explicit BorrowingList(const ReadOnlyNodes& nodes) { head = nodes.first(); }
  ~BorrowingList() { head = nullptr; }
  BorrowingList(const BorrowingList&) = delete;
  BorrowingList& operator=(const BorrowingList&) = delete;
};

// Stands in for standard output and checks, as the bytes come, that they
// are the backward listing of a long test list of `length` values, so that
// even the longest listing is checked without being kept. It allocates
// nothing.
class BackwardListingCheck : public std::streambuf {
 public:
  explicit BackwardListingCheck(int length) : length_(length), index_(length) {
    constexpr std::string_view heading = "The list:\n";
    lineLength_ = heading.copy(line_.data(), line_.size());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  /// Whether everything written so far matched and the listing is whole.
  [[nodiscard]] bool whole() {
    take();
    return !mismatch_ && index_ == 0 && linePlace_ == lineLength_;
  }
  /// How many bytes matched before the first one that did not.
  [[nodiscard]] std::size_t matched() const { return matched_; }
  [[nodiscard]] std::size_t flushes() const { return flushes_; }

 protected:
  int_type overflow(int_type ch) override {
    take();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      compare(traits_type::to_char_type(ch));
    }
    return traits_type::not_eof(ch);
  }
  int sync() override {
    take();
    ++flushes_;
    return 0;
  }

 private:
  void take() {
    for (const char* byte = pbase(); byte != pptr(); ++byte) {
      compare(*byte);
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  void compare(char byte) {
    if (mismatch_) {
      return;
    }
    if (linePlace_ == lineLength_ && index_ > 0) {
      --index_;
      const auto made =
          std::to_chars(line_.data(), line_.data() + line_.size(), longListValue(index_, length_));
      *made.ptr = '\n';
      lineLength_ = static_cast<std::size_t>(made.ptr - line_.data()) + 1;
      linePlace_ = 0;
    }
    mismatch_ = linePlace_ == lineLength_ || byte != line_.at(linePlace_);
    if (!mismatch_) {
      ++linePlace_;
      ++matched_;
    }
  }

  int length_;
  int index_;  // the next value to expect is at index_ - 1
  std::array<char, 16> line_{};
  std::size_t lineLength_ = 0;
  std::size_t linePlace_ = 0;
  std::size_t matched_ = 0;
  std::size_t flushes_ = 0;
  bool mismatch_ = false;
  std::array<char, 4096> buffer_{};
};

// The stack that a backward listing of any length is said to take, with
// the recursion of a short list and with the three levels of a list of
// 16,777,217 values alike.
constexpr std::size_t listingStack = 128U << 10U;

// Every length must list whole, with the flush after each value,
// allocating nothing and writing to no node: the nodes are read-only. All
// run on the stack that the listing is said to need, whatever the limit
// of the main thread's. The lengths lie on both sides of the point where
// the listing stops recursing (200), where the marks of one level are
// evenly spaced (12,288) and where not, and on both sides of 4096 * 4096,
// past which the listing needs a third level.
TEST_F(MyListTest, backwardListingOfAnyLengthOnlyReadsAndFitsItsStack) {
  for (const int length : {1, 2, 200, 201, 12288, 1000003, 16777216, 16777217}) {
    SCOPED_TRACE(length);
    const ReadOnlyNodes nodes(length);
    const BorrowingList longList(nodes);
    BackwardListingCheck sink(length);
    std::size_t allocations = 0;
    runOnStackOf(listingStack, [&] {
      const lt::Rerouted toSink(std::cout, sink);
      const std::size_t start = lt::allocationTotals().count;
      longList.RecTraverse();
      allocations = lt::allocationTotals().count - start;
    });

    EXPECT_EQ(0U, allocations);
    EXPECT_TRUE(sink.whole()) << "first wrong or missing byte after " << sink.matched();
    EXPECT_EQ(static_cast<std::size_t>(length), sink.flushes());
  }
}

// Output that fails part way, with the stream set to throw, ends a long
// listing with that exception and leaves every node where it was.
TEST_F(MyListTest, longBackwardListingThatThrowsLeavesTheListWhole) {
  InspectableList longList;
  InspectableList::build(longList, 100000);
  const auto before = longList.nodes();
  lt::FlushRecorder sink(1000);
  const lt::Rerouted toSink(std::cout, sink);
  std::cout.exceptions(std::ios::badbit);
  EXPECT_THROW(longList.RecTraverse(), std::ios::failure);
  std::cout.exceptions(std::ios::goodbit);
  EXPECT_TRUE(longList.nodes() == before) << "nodes moved, lost or reordered";
}

}  // namespace
