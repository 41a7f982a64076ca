# SPDX-License-Identifier: MIT
#
# -DEACH_GENERATOR=<generator> -DBUILD_TOOL=<its program> -DJOBS=one_job|own_jobs
# Each target builds on its own after a clean, leaves its products at the
# top of the build tree, where the documentation promises them, and builds
# none of the others' products. The objects are placed by a command that
# depends on another target's compilation, which only a generator that
# orders the two gets right. JOBS is one job, or as many as the build tool
# starts of its own accord (make without a limit, Ninja by the processors).
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(GENERATOR "${EACH_GENERATOR}")
set(MAKE_PROGRAM "${BUILD_TOOL}")
set(build "${SCRATCH}/build")
check_configure("${SOURCE_DIR}" "${build}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
set(products listmenu listobject.o appobject.o listmenu.1.gz changelog.gz)
set(parallel --parallel)
if(JOBS STREQUAL "one_job")
  list(APPEND parallel 1)
endif()
# A target, then what it leaves.
foreach(target IN ITEMS
    "all|listmenu;listobject.o;appobject.o;listmenu.1.gz;changelog.gz"
    "listmenu|listmenu"
    "listobject|"
    "appobject|"
    "listmenu_objects|listobject.o;appobject.o"
    "listmenu_manpage|listmenu.1.gz"
    "listmenu_changelog|changelog.gz")
  string(REPLACE "|" ";" leaves "${target}")
  list(POP_FRONT leaves target)
  check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target ${target} --clean-first
    ${parallel})
  foreach(product IN LISTS products)
    if(product IN_LIST leaves AND NOT EXISTS "${build}/${product}")
      message(FATAL_ERROR "the target ${target} left no ${product}")
    elseif(NOT product IN_LIST leaves AND EXISTS "${build}/${product}")
      message(FATAL_ERROR "the target ${target} built ${product}")
    endif()
  endforeach()
endforeach()
