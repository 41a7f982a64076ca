# SPDX-License-Identifier: MIT
#
# listmenu_allocation replaces the global operator new and delete of the
# binary it is linked into, to count allocations and their bytes and make
# one fail on demand. The tests and the benchmarks link the same object, so
# it is defined once, by whichever of them is configured first.
include_guard(GLOBAL)

add_library(listmenu_allocation OBJECT EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/tests/allocation.cpp")
target_include_directories(listmenu_allocation INTERFACE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(listmenu_allocation PRIVATE listmenu_flags)
