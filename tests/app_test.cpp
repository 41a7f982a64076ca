// SPDX-License-Identifier: MIT
//
// Where the menu application flushes standard output. The dialogue tests see
// only the bytes; these see the flushes, which decide what a user at a
// terminal sees before the program waits.
#include <gtest/gtest.h>
#include <listmenu/appImplement.h>

#include <cstddef>
#include <string>
#include <vector>

#include "allocation.h"
#include "capture.h"
#include "menu.h"

namespace {

namespace lt = listmenu::test;
using lt::RedirectedStreams;
using Chunks = std::vector<std::string>;

TEST(MyAppTest, menuLinesFlushOneByOneAndThePromptWaitsForTheRead) {
  RedirectedStreams streams("q\n");
  myApp app;
  app.displayMenu();
  Chunks lines(lt::menuLines.begin(), lt::menuLines.end() - 1);
  EXPECT_EQ(lines, streams.output.flushed());
  EXPECT_EQ("? ", streams.output.pending());

  EXPECT_EQ('q', app.getInput());
  lines.emplace_back(lt::menuLines.back());
  EXPECT_EQ(lines, streams.output.flushed());
  EXPECT_EQ("", streams.output.pending());
}

TEST(MyAppTest, numberPromptsReachTheReaderThroughTheRead) {
  RedirectedStreams streams("5\n9\n");
  myApp app;
  app.insertItem();
  // The list's front message has no flush of its own; the discarding read
  // after the number flushes it.
  EXPECT_EQ((Chunks{"Enter number to insert: ", "inserting at front\n"}), streams.output.flushed());

  streams.output.clear();
  app.deleteItem();
  EXPECT_EQ((Chunks{"Enter number to delete: ", "Sorry - item 9 is not in the list\n"}),
            streams.output.flushed());
  EXPECT_EQ("", streams.output.pending());
}

// "f" writes the smallest value, or says that there is none, in one line
// ended with endl.
TEST(MyAppTest, frontItemWritesTheSmallestValueOrThatThereIsNoneWithEndl) {
  struct Case {
    std::vector<int> inserted;
    std::string line;
  };
  for (const Case& row : {Case{{}, "The list is empty.\n"}, Case{{5, 3, 8}, "3\n"}}) {
    SCOPED_TRACE(::testing::PrintToString(row.inserted));
    std::string input;
    for (const int value : row.inserted) {
      input += std::to_string(value) + "\n";
    }
    RedirectedStreams streams(input);
    myApp app;
    for (std::size_t inserts = 0; inserts < row.inserted.size(); ++inserts) {
      app.insertItem();
    }
    streams.output.clear();
    app.frontItem();
    EXPECT_EQ((Chunks{row.line}), streams.output.flushed());
    EXPECT_EQ("", streams.output.pending());
  }
}

// The node for 4 cannot be had: the user is told on standard error, the list
// keeps what it had, and later commands work on it as before.
TEST(MyAppTest, insertItemReportsAllocationFailureAndGoesOn) {
  RedirectedStreams streams("5\n4\n6\n");
  myApp app;
  app.insertItem();
  lt::failNextAllocationOf(sizeof(MyNode<int>));
  app.insertItem();
  EXPECT_EQ("Out of memory - number not inserted.\n", streams.errors.text());
  EXPECT_EQ("", streams.errors.pending());

  app.insertItem();
  streams.output.clear();
  app.traverse();
  EXPECT_EQ("The list:\n5\n6\n", streams.output.text());
}

}  // namespace
