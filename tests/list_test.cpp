#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "capture.h"
#include "llADT.h"

namespace {

using listmenu::test::RedirectedStreams;

constexpr const char* front = "inserting at front\n";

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
};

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
    EXPECT_TRUE(output.output.flushed.empty()) << "the front message must not flush";
  }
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
    EXPECT_TRUE(output.output.flushed.empty()) << "the missing message must not flush";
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

// Each listing's flushes: Traverse ends every line with endl, RecTraverse
// leaves its heading unflushed and ends every value with endl.
TEST_F(MyListTest, listingsOnEmptyList) {
  list.Traverse();
  EXPECT_EQ((std::vector<std::string>{"The list:\n"}), streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);

  streams.output.clear();
  list.RecTraverse();
  EXPECT_TRUE(streams.output.flushed.empty());
  EXPECT_EQ("The list:\n", streams.output.pending);
}

TEST_F(MyListTest, listingsRunBothWaysAndLeaveTheListAlone) {
  fill({5, 3, 8});  // giving [3, 5, 8]
  list.Traverse();
  EXPECT_EQ((std::vector<std::string>{"The list:\n", "3\n", "5\n", "8\n"}), streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);

  streams.output.clear();
  list.RecTraverse();
  EXPECT_EQ((std::vector<std::string>{"The list:\n8\n", "5\n", "3\n"}), streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);
  EXPECT_EQ((std::vector<int>{3, 5, 8}), list.values());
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

}  // namespace
