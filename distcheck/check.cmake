# SPDX-License-Identifier: MIT
#
# What every check script includes first: the one way to run a program, to
# configure a tree, to copy the source tree, to compare the installed files
# with their list and to build the consumer. Every check is run as
#   cmake -DSOURCE_DIR=<source tree> -DSCRATCH=<its own folder>
#         -DGENERATOR=<generator> -DMAKE_PROGRAM=<its build tool> -DCXX=<compiler>
#         [-D<what it uses>=...] -P <check>.cmake
# SCRATCH is emptied as the check starts and kept after it, for a look at
# what a failing check left.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
# The build environment that a check hands on is its own: a packager's
# flags, make's options and a staging root reach only the trees whose
# check gives them.
foreach(variable IN ITEMS CXXFLAGS CPPFLAGS LDFLAGS MAKEFLAGS DESTDIR)
  unset(ENV{${variable}})
endforeach()

# check_run(COMMAND <argument>... [OUTPUT <variable>] [IN <folder>] [FAILS] [SUITE])
# Runs the command, both of its output streams merged into <variable>.
# It must succeed, or with FAILS fail; else the check fails, with what the
# command wrote. What a run of a test suite (SUITE) writes is not quoted
# but left in SCRATCH/suite.log, which a failure names; check_suite_said
# reads it.
function(check_run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "FAILS;SUITE" "OUTPUT;IN" "COMMAND")
  if(NOT arg_IN)
    set(arg_IN "${SCRATCH}")
  endif()
  execute_process(COMMAND ${arg_COMMAND} WORKING_DIRECTORY "${arg_IN}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  if(arg_OUTPUT)
    set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
  endif()
  if(arg_SUITE)
    file(WRITE "${SCRATCH}/suite.log" "${output}")
  endif()
  if(arg_FAILS AND status EQUAL 0)
    set(problem "succeeded, and should have failed")
  elseif(NOT arg_FAILS AND NOT status EQUAL 0)
    set(problem "failed (${status})")
  else()
    return()
  endif()
  list(JOIN arg_COMMAND " " command)
  if(arg_SUITE)
    message(FATAL_ERROR "${command}\n${problem}; what it wrote is in ${SCRATCH}/suite.log")
  endif()
  message(FATAL_ERROR "${command}\n${problem}:\n${output}")
endfunction()

# check_configure(<source> <build> [<option>...] [OUTPUT <variable>] [FAILS])
# Configures <source> into <build> with this build's generator and
# compiler, then the options, where a later -D stands over an earlier one,
# as check_run runs a command.
macro(check_configure source build)
  check_run(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" ${ARGN})
endmacro()

# check_expect(<what> <expected> <got>): the two strings are the same.
function(check_expect what expected got)
  if(NOT expected STREQUAL got)
    message(FATAL_ERROR "${what}: expected\n${expected}\nbut got\n${got}")
  endif()
endfunction()

# check_suite_said(<regex>...): what the last run of a test suite wrote
# (check_run SUITE) matches each regular expression.
function(check_suite_said)
  file(READ "${SCRATCH}/suite.log" said)
  foreach(regex IN LISTS ARGN)
    if(NOT said MATCHES "${regex}")
      message(FATAL_ERROR "the test suite's run, in ${SCRATCH}/suite.log, does not match ${regex}")
    endif()
  endforeach()
endfunction()

# check_contains(<what> <text> <regex>...): each regular expression matches
# somewhere in <text>; a regular expression after NOT must match nowhere.
function(check_contains what text)
  set(wanted TRUE)
  foreach(regex IN LISTS ARGN)
    if(regex STREQUAL "NOT")
      set(wanted FALSE)
      continue()
    endif()
    if(wanted AND NOT text MATCHES "${regex}")
      message(FATAL_ERROR "${what} does not match ${regex}:\n${text}")
    elseif(NOT wanted AND text MATCHES "${regex}")
      message(FATAL_ERROR "${what} matches ${regex}:\n${text}")
    endif()
  endforeach()
endfunction()

# check_copy_source(<copy>): the source tree as a newcomer has it: all of
# it but the build trees in it, those under build/ and any other folder at
# its top that holds a CMakeCache.txt, and a distribution's debian/, which
# is the packager's, not the project's.
function(check_copy_source copy)
  file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/*" "${SOURCE_DIR}/.*")
  file(MAKE_DIRECTORY "${copy}")
  foreach(entry IN LISTS entries)
    cmake_path(GET entry FILENAME name)
    if(NOT name MATCHES "^(build|debian)$" AND NOT EXISTS "${entry}/CMakeCache.txt")
      file(COPY "${entry}" DESTINATION "${copy}")
    endif()
  endforeach()
endfunction()

# check_files_under(<what> <root> <expected>): the files below <root>, by
# their paths relative to it, are the sorted list <expected>.
function(check_files_under what root expected)
  file(GLOB_RECURSE files RELATIVE "${root}" LIST_DIRECTORIES false "${root}/*")
  list(SORT files)
  list(SORT expected)
  list(JOIN files "\n" files)
  list(JOIN expected "\n" expected)
  check_expect("${what}" "${expected}" "${files}")
endfunction()

# check_installed(<variable> [<libdir>] [PACKAGE <package>] [DOCDIR <docdir>]
#                 [MODES]): the files of an install, from installed.txt,
# relative to the prefix, with the objects, the CMake package and the
# pkg-config file under <libdir> (default: this build's
# CMAKE_INSTALL_LIBDIR, INSTALL_LIBDIR), the documents in the <docdir>
# given on the configure line, if any, and the rest where this build's
# GNUInstallDirs put them (INSTALL_BINDIR, INSTALL_MANDIR,
# INSTALL_INCLUDEDIR, INSTALL_DATAROOTDIR). PACKAGE keeps that package's
# alone, and MODES puts the permissions as dpkg-deb lists them before each
# path.
function(check_installed variable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "MODES" "PACKAGE;DOCDIR" "")
  set(libdir "${INSTALL_LIBDIR}")
  if(arg_UNPARSED_ARGUMENTS)
    set(libdir "${arg_UNPARSED_ARGUMENTS}")
  endif()
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/installed.txt" rows REGEX "^[^#]")
  set(files "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ ]+" ";" row "${row}")
    list(GET row 0 package)
    list(GET row 1 mode)
    list(GET row 2 path)
    if(arg_PACKAGE AND NOT package STREQUAL arg_PACKAGE)
      continue()
    endif()
    set(docdir "${arg_DOCDIR}")
    if(NOT docdir)
      set(docdir "@DATAROOTDIR@/doc/${package}")
    endif()
    string(REPLACE "@DOCDIR@" "${docdir}" path "${path}")
    string(REPLACE "@LIBDIR@" "${libdir}" path "${path}")
    foreach(dir IN ITEMS BINDIR MANDIR INCLUDEDIR DATAROOTDIR)
      string(REPLACE "@${dir}@" "${INSTALL_${dir}}" path "${path}")
    endforeach()
    if(arg_MODES)
      set(path "${mode} ${path}")
    endif()
    list(APPEND files "${path}")
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${variable} "${files}" PARENT_SCOPE)
endfunction()

# check_consumer_output(<program>): what consumer/main.cpp writes, built
# any way, when it runs.
function(check_consumer_output program)
  check_run(COMMAND "${program}" OUTPUT output)
  file(READ "${CMAKE_CURRENT_LIST_DIR}/consumer/output.txt" expected)
  check_expect("${program} wrote" "${expected}" "${output}")
endfunction()

# check_consumer_by_hand(<folder> <flag>...): the consumer compiled with
# this build's compiler and the flags after its source, into <folder>.
function(check_consumer_by_hand folder)
  file(MAKE_DIRECTORY "${folder}")
  check_run(COMMAND "${CXX}" -std=c++17 "${CMAKE_CURRENT_LIST_DIR}/consumer/main.cpp" ${ARGN}
    -o "${folder}/mine")
  check_consumer_output("${folder}/mine")
endfunction()

# check_consumer_package(<build> <-D option> <version> [FAILS] [OUTPUT <variable>])
# The consumer's CMake project configured into <build> against the package
# that the option points find_package to (CMAKE_PREFIX_PATH or
# listmenu_DIR), asking for <version> (any, when empty), then built and
# run. The package is required, so that one not found stops the configure
# instead of sending it to fetch the sources. With FAILS, the configure
# must fail.
macro(check_consumer_package build where version)
  check_configure("${CMAKE_CURRENT_LIST_DIR}/consumer" "${build}" "${where}"
    "-DLISTMENU_VERSION=${version}" -DCMAKE_REQUIRE_FIND_PACKAGE_listmenu=ON ${ARGN})
  set(check_consumer_arguments ${ARGN})
  if(NOT FAILS IN_LIST check_consumer_arguments)
    check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
    check_consumer_output("${build}/consumer")
  endif()
endmacro()

# check_pkg_config(<variable> <folder> [<sysroot>]): the words that
# `pkg-config --cflags --libs listmenu` gives, with the .pc file looked for
# in <folder> alone and <sysroot> as PKG_CONFIG_SYSROOT_DIR.
function(check_pkg_config variable folder)
  check_run(COMMAND "${CMAKE_COMMAND}" -E env "PKG_CONFIG_LIBDIR=${folder}"
    "PKG_CONFIG_SYSROOT_DIR=${ARGN}" "${LISTMENU_PKG_CONFIG}" --cflags --libs listmenu
    OUTPUT flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${variable} "${flags}" PARENT_SCOPE)
endfunction()

# check_staged_install(<stage> <prefix> <libdir> [DOCDIR <docdir>]): the
# files that an install into the staged root <stage> left, under <prefix>
# with the libdir <libdir> and the DOCDIR given, if any, are those of
# installed.txt, and the installed pkg-config file and CMake package name
# them there: a program builds against each, the staged root standing in
# for the system as the sysroot of pkg-config and the prefix of
# find_package.
function(check_staged_install stage prefix libdir)
  check_installed(files "${libdir}" ${ARGN})
  set(staged "")
  foreach(file IN LISTS files)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${prefix}")
    string(REGEX REPLACE "^/" "" file "${file}")
    list(APPEND staged "${file}")
  endforeach()
  check_files_under("the staged install" "${stage}" "${staged}")
  cmake_path(ABSOLUTE_PATH libdir BASE_DIRECTORY "${prefix}")
  check_pkg_config(flags "${stage}${libdir}/pkgconfig" "${stage}")
  # Each path among the flags.
  foreach(flag IN LISTS flags)
    if(NOT flag MATCHES "^(-[IL])?/")
      continue()
    endif()
    string(REGEX REPLACE "^-[IL]" "" path "${flag}")
    string(FIND "${path}" "${stage}/" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "pkg-config's ${flag} is not in the staged root ${stage}")
    endif()
  endforeach()
  check_consumer_by_hand("${SCRATCH}/by_hand" ${flags})
  # Named by its folder, since find_package searches lib64 under a prefix
  # on the systems that use it alone.
  check_consumer_package("${SCRATCH}/consumer" "-Dlistmenu_DIR=${stage}${libdir}/cmake/listmenu" "")
endfunction()
