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
# Machine code alone: under LTO GCC may inline the replacements into the
# binary's own calls and leave the calls of a library linked without LTO,
# such as GoogleTest, to the C++ runtime's operator new, whose blocks the
# inlined delete would then free.
listmenu_without_lto(listmenu_allocation)
