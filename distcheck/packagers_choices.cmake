# SPDX-License-Identifier: MIT
#
# -DCHOICE=<packager's choice>
# The program's hardening checks in a build where a packager has made a
# choice of their own: each runs and passes, or skips with that choice as
# its reason, and the tests that the choice leaves alone run as in any
# build. Only the checks that a choice skips are listed with it.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
# What dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all,
# CPPFLAGS folded into CXXFLAGS as debhelper does, but for its fortify
# level and -O2, which the rows below set.
set(debian "-g -ffile-prefix-map=${SCRATCH}=. -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time")
set(skipped "")
if(CHOICE STREQUAL "noopt")
  # DEB_BUILD_OPTIONS=noopt: -O0, and so no fortify level.
  set(options -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=${debian} -O0"
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now")
  foreach(unit IN ITEMS llADT appImplement main)
    list(APPEND skipped hardening.${unit}.fortified hardening.${unit}.optimised)
  endforeach()
elseif(CHOICE STREQUAL "no_fortify_level")
  # hardening=+all,-fortify, which leaves the level out: optimised and
  # naming none, as Alpine's flags or a plain CXXFLAGS=-O2, it gets the
  # project's.
  set(options -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=${debian} -O2"
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now")
elseif(CHOICE STREQUAL "fortify_off")
  # Fedora's spelling, turned off.
  set(options -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O2 -Wp,-D_FORTIFY_SOURCE=2,-U_FORTIFY_SOURCE")
  foreach(unit IN ITEMS llADT appImplement main)
    list(APPEND skipped hardening.${unit}.fortified)
  endforeach()
elseif(CHOICE STREQUAL "no_stack_protector")
  set(options -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-fno-stack-protector)
  set(skipped hardening.program.stack_protector)
  foreach(unit IN ITEMS llADT appImplement main)
    list(APPEND skipped hardening.${unit}.stack_protector)
  endforeach()
elseif(CHOICE STREQUAL "lazy_binding")
  set(options -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,lazy)
  set(skipped hardening.program.bind_now)
elseif(CHOICE STREQUAL "unity_build")
  set(options -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON)
else()
  message(FATAL_ERROR "no choice named ${CHOICE}")
endif()

set(build "${SCRATCH}/build")
check_configure("${SOURCE_DIR}" "${build}" -DBUILD_TESTING=ON ${options})
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target listmenu)
check_run(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -L "^hardening$" SUITE)
file(STRINGS "${SCRATCH}/suite.log" said REGEX "Test +#[0-9]+: [^ ]+ [.]+[*]+Skipped")
list(TRANSFORM said REPLACE "^.*Test +#[0-9]+: ([^ ]+) .*$" "\\1")
list(SORT said)
list(SORT skipped)
check_expect("the hardening checks skipped in ${SCRATCH}/suite.log" "${skipped}" "${said}")
