# SPDX-License-Identifier: MIT
#
# -DINSTALL_<DIR>=...
# README's run command, in a copy of the source tree in a folder whose
# name has a blank, builds everything that `cmake --install` then installs,
# with the manifest that README's removal recipe reads. Before it, in a tree that has built the program
# alone, an install stops before it has installed anything.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(copy "${SCRATCH}/my listmenu")
set(build "${copy}/build/release")
set(prefix "${SCRATCH}/my prefix")
check_copy_source("${copy}")
set(install "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")
# In the copy, where `--build --preset` looks for the presets.
check_run(COMMAND "${CMAKE_COMMAND}" --preset release "-DCMAKE_CXX_COMPILER=${CXX}" IN "${copy}")
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target listmenu)
check_run(COMMAND ${install} FAILS OUTPUT said)
check_contains("the early install" "${said}" "nothing was installed")
if(EXISTS "${prefix}")
  message(FATAL_ERROR "the early install installed something")
endif()

check_run(COMMAND "${CMAKE_COMMAND}" --build --preset release IN "${copy}")
check_run(COMMAND ${install})
check_installed(files)
check_files_under("the install" "${prefix}" "${files}")
file(STRINGS "${build}/install_manifest.txt" manifest)
list(TRANSFORM manifest REPLACE "^${prefix}/" "")
list(SORT manifest)
list(SORT files)
check_expect("install_manifest.txt" "${files}" "${manifest}")
