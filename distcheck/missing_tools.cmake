# SPDX-License-Identifier: MIT
#
# Configures of the program's tests that cannot have some of their tools:
# GoogleTest is kept from being found, and a program's path is given empty.
# The configure goes through and names each missing tool at its end, with
# its package and what needs it; ctest reports the checks that need them
# as skipped, at each and after the run, and runs the rest. A test binary
# that is built, but whose tool is missing, has the cases that need the
# tool skip themselves. With the strict option, as in the presets, the
# configure stops instead, and names every missing tool at once. Without
# ninja, a configure for the Ninja generator names tests/prepare.sh.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(without -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DLISTMENU_GTEST_SOURCE_DIR= -DLISTMENU_MAN=)
set(summary " [*] GTest, Debian package libgtest-dev\n   every test binary\n"
  " [*] man, Debian package man-db\n   the docs family's reading with man\n")
set(build "${SCRATCH}/without")
check_configure("${SOURCE_DIR}" "${build}" -DBUILD_TESTING=ON ${without} OUTPUT said)
check_contains("the configure" "${said}" ${summary} "[(]./tests/prepare.sh installs them all[)]:")
# With a check that runs, for ctest to list those that did not after it.
check_run(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}"
  -R "^(list_test|dialogue_test|hardening[.]llADT[.]stack_protector)$" SUITE)
foreach(check IN ITEMS list_test dialogue_test)
  check_suite_said(" ${check} [.]+[*]+Skipped " " - ${check} [(]Skipped[)]")
endforeach()
check_suite_said(" hardening[.]llADT[.]stack_protector [.]+ +Passed")

check_configure("${SOURCE_DIR}" "${SCRATCH}/strict" -DBUILD_TESTING=ON ${without}
  -DLISTMENU_REQUIRE_TEST_TOOLS=ON OUTPUT said FAILS)
check_contains("the strict configure" "${said}" ${summary} "REQUIRED package[(]s[)] are missing")

set(build "${SCRATCH}/without_strace")
check_configure("${SOURCE_DIR}" "${build}" -DBUILD_TESTING=ON -DLISTMENU_STRACE=)
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target dialogue_test)
check_run(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}"
  -R "^Dialogue(UnderFaults)?[.](short_write_is_continued|quit_at_first_menu)$" SUITE)
check_suite_said(" DialogueUnderFaults[.]short_write_is_continued [.]+[*]+Skipped "
  " Dialogue[.]quit_at_first_menu [.]+ +Passed")

# A preset's configure on a machine without ninja, before tests/prepare.sh
# has installed it, says what to run.
check_run(COMMAND "${CMAKE_COMMAND}" -E env PATH=/nonexistent
  "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${SCRATCH}/without_ninja" -G Ninja
  OUTPUT said FAILS)
check_contains("the configure without ninja" "${said}"
  "generator needs ninja" "[.]/tests/prepare[.]sh")
