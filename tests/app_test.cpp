// SPDX-License-Identifier: MIT
//
// Where the menu application flushes standard output. The dialogue tests see
// only the bytes; these see the flushes, which decide what a user at a
// terminal sees before the program waits.
#include <gtest/gtest.h>
#include <listmenu/appImplement.h>

#include <string>
#include <vector>

#include "allocation.h"
#include "capture.h"

namespace {

namespace lt = listmenu::test;
using lt::RedirectedStreams;
using Chunks = std::vector<std::string>;

TEST(myAppTest, menuLinesFlushOneByOneAndThePromptWaitsForTheRead) {
  RedirectedStreams streams("q\n");
  myApp app;
  app.displayMenu();
  Chunks lines = {"i = insert\n",
                  "d = delete\n",
                  "f = first item\n",
                  "t = traverse list\n",
                  "b = traverse list backwards\n",
                  "q = quit\n"};
  EXPECT_EQ(lines, streams.output.flushed);
  EXPECT_EQ("? ", streams.output.pending);

  EXPECT_EQ('q', app.getInput());
  lines.emplace_back("? ");
  EXPECT_EQ(lines, streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);
}

TEST(myAppTest, numberPromptsReachTheReaderThroughTheRead) {
  RedirectedStreams streams("5\n9\n");
  myApp app;
  app.insertItem();
  // The list's front message has no flush of its own; the discarding read
  // after the number flushes it.
  EXPECT_EQ((Chunks{"Enter number to insert: ", "inserting at front\n"}), streams.output.flushed);

  streams.output.clear();
  app.deleteItem();
  EXPECT_EQ((Chunks{"Enter number to delete: ", "Sorry - item 9 is not in the list\n"}),
            streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);
}

TEST(myAppTest, frontItemWritesTheSmallestValueWithEndl) {
  RedirectedStreams streams("5\n3\n8\n");
  myApp app;
  app.insertItem();
  app.insertItem();
  app.insertItem();
  streams.output.clear();
  app.frontItem();
  EXPECT_EQ((Chunks{"3\n"}), streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);
}

TEST(myAppTest, frontItemOnEmptyListSaysSoWithEndl) {
  RedirectedStreams streams;
  myApp app;
  app.frontItem();
  EXPECT_EQ((Chunks{"The list is empty.\n"}), streams.output.flushed);
  EXPECT_EQ("", streams.output.pending);
}

// The node for 4 cannot be had: the user is told on standard error, the list
// keeps what it had, and later commands work on it as before.
TEST(myAppTest, insertItemReportsAllocationFailureAndGoesOn) {
  RedirectedStreams streams("5\n4\n6\n");
  myApp app;
  app.insertItem();
  lt::failNextAllocationOf(sizeof(MyNode<int>));
  app.insertItem();
  EXPECT_EQ("Out of memory - number not inserted.\n", streams.errors.text());
  EXPECT_EQ("", streams.errors.pending);

  app.insertItem();
  streams.output.clear();
  app.traverse();
  EXPECT_EQ("The list:\n5\n6\n", streams.output.text());
}

}  // namespace
