# SPDX-License-Identifier: MIT
#
# The project's options, and the combinations of them that cannot build.
include_guard(GLOBAL)

# What only this project's own developers want is off, or on only when it
# is built on its own: a project that includes it with add_subdirectory gets
# the list and the commands to link, and none of its tests, lint or install
# rules. Warnings as errors and the strict tool check are on in the presets
# and CI, never by default, so that a newer compiler's new warning or a
# missing test tool cannot stop a newcomer's build.
option(LISTMENU_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
option(LISTMENU_REQUIRE_TEST_TOOLS
  "Stop the configure when a tool that a check needs is missing, instead of skipping the check" OFF)
option(LISTMENU_INSTALL "Install rules for the program, its manual page and the objects, and the Debian package"
  ${PROJECT_IS_TOP_LEVEL})
set(LISTMENU_SANITIZE OFF CACHE STRING
  "Build everything with sanitizers: address (AddressSanitizer and UndefinedBehaviorSanitizer) or OFF")
set_property(CACHE LISTMENU_SANITIZE PROPERTY STRINGS OFF address)
if(LISTMENU_SANITIZE AND NOT LISTMENU_SANITIZE STREQUAL "address")
  message(FATAL_ERROR "LISTMENU_SANITIZE is address or OFF, not ${LISTMENU_SANITIZE}")
endif()
option(LISTMENU_FUZZ "Build the libFuzzer targets in fuzz/ and run them as tests (clang only)" OFF)
option(LISTMENU_DISTCHECK
  "Register the distribution's checks (distcheck/): how others build, install and package the product, and lint" OFF)
set(LISTMENU_FUZZ_SECONDS 60 CACHE STRING "How long each fuzz test runs its target")
option(LISTMENU_BENCH "Build the benchmarks in bench/ and the benchmarks target that runs them" OFF)

if(LISTMENU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LISTMENU_FUZZ needs clang++, which provides libFuzzer")
  endif()
  if(NOT LISTMENU_SANITIZE STREQUAL "address")
    message(FATAL_ERROR "LISTMENU_FUZZ needs LISTMENU_SANITIZE=address: a fuzzer finds what those sanitizers report")
  endif()
endif()
