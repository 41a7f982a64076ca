# SPDX-License-Identifier: MIT
#
# What only listmenu's own developers build, each in its own directory: the
# program's tests, the distribution's checks, the fuzzers and the
# benchmarks, with the tools they need found and those missing summed up.
include_guard(GLOBAL)

if(PROJECT_IS_TOP_LEVEL)
  include(CTest)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Prerequisites.cmake)
if(PROJECT_IS_TOP_LEVEL AND BUILD_TESTING)
  add_subdirectory(tests)
  if(LISTMENU_FUZZ)
    add_subdirectory(fuzz)
  endif()
endif()
if(PROJECT_IS_TOP_LEVEL AND LISTMENU_DISTCHECK)
  # Here, at the top, so that ctest finds the checks without the program's
  # tests too.
  enable_testing()
  add_subdirectory(distcheck)
endif()
if(LISTMENU_BENCH)
  add_subdirectory(bench)
endif()

# Every tool that was looked for and not found, at once: the checks that
# need an OPTIONAL one do not run, and a REQUIRED one stops the configure.
# FeatureSummary's lists are global, so a subproject's summary would report
# its parent's packages as its own; there a missing tool stops the
# configure as it is found (cmake/Prerequisites.cmake).
if(PROJECT_IS_TOP_LEVEL)
  feature_summary(WHAT OPTIONAL_PACKAGES_NOT_FOUND INCLUDE_QUIET_PACKAGES QUIET_ON_EMPTY
    DESCRIPTION "Checks that do not run for want of a tool, under the tool and its package \
(./tests/prepare.sh installs them all):")
  feature_summary(WHAT REQUIRED_PACKAGES_NOT_FOUND INCLUDE_QUIET_PACKAGES QUIET_ON_EMPTY
    FATAL_ON_MISSING_REQUIRED_PACKAGES
    DESCRIPTION "Missing, with its package and what needs it (./tests/prepare.sh [PRESET...] \
installs what a preset needs, -DLISTMENU_REQUIRE_TEST_TOOLS=OFF lets the checks' tools be missing, \
and an option named can be turned OFF):")
endif()
