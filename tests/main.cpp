// SPDX-License-Identifier: MIT
//
// The main of the test binaries whose cases are compiled in.
#include <gtest/gtest.h>

#include "skip.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  listmenu::test::printSkipsAlone();
  return RUN_ALL_TESTS();
}
