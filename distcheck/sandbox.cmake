# SPDX-License-Identifier: MIT
#
# -DLISTMENU_UNSHARE=<unshare> -DLISTMENU_MOUNT=<mount>
# The program's tests that start programs, in a build sandbox that has no
# /usr/bin/env, as Nix's has /bin/sh alone: in a mount namespace of their
# own, where /dev/null stands over /usr/bin/env, so that nothing can run
# it. Each test sets the environment of what it starts itself.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
execute_process(COMMAND "${LISTMENU_UNSHARE}" --mount --map-root-user true
  RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  message("[  SKIPPED ] no mount namespace can be made here: ${said}")
  return()
endif()
set(build "${SCRATCH}/build")
check_configure("${SOURCE_DIR}" "${build}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON)
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target dialogue_test docs_test)
check_run(COMMAND "${LISTMENU_UNSHARE}" --mount --map-root-user /bin/sh -c
  "\"$0\" --bind /dev/null /usr/bin/env && exec \"$1\" --test-dir \"$2\" -L '^(dialogue|docs)$'"
  "${LISTMENU_MOUNT}" "${CMAKE_CTEST_COMMAND}" "${build}" SUITE)
