# SPDX-License-Identifier: MIT
#
# consumer/, configured with this tree as its subproject, and built. The
# parent has CMake modules of its own on its module path under the names of
# every one of listmenu's, each guarded as such modules are, so that a
# listmenu that found its modules by name would get the parent's. It links
# the two objects into a program of its own, and gets no tests, -Werror,
# install rules, install directories or program of listmenu's, and the
# objects compile with listmenu's own flags. With listmenu's install rules
# it installs listmenu where a tree of its own would; with them or without,
# a library of the parent's that links listmenu::list goes into the
# parent's export.
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
set(modules "${SCRATCH}/modules")
file(GLOB names RELATIVE "${SOURCE_DIR}/cmake" "${SOURCE_DIR}/cmake/*.cmake")
foreach(name IN LISTS names)
  file(WRITE "${modules}/${name}" "include_guard(GLOBAL)\n")
endforeach()
set(build "${SCRATCH}/build")
check_configure("${CMAKE_CURRENT_LIST_DIR}/consumer" "${build}" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "-DCMAKE_MODULE_PATH=${modules}"
  "-DFETCHCONTENT_SOURCE_DIR_LISTMENU=${SOURCE_DIR}" -DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=NEVER
  OUTPUT configured)
check_run(COMMAND "${CMAKE_COMMAND}" --build "${build}")
check_consumer_output("${build}/consumer")

# The parent's own quiet package is the parent's to report, and listmenu
# looks for no tool when it is a subproject.
check_contains("the parent's configure" "${configured}" NOT "Checks that do not run"
  "ConsumerOptionalTool")
check_run(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -N OUTPUT tests)
check_contains("the parent's tests" "${tests}" "Total Tests: 0")
set(prefix "${SCRATCH}/prefix")
check_run(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")
check_files_under("the parent's install" "${prefix}" bin/consumer)
foreach(product IN ITEMS listmenu listmenu.1.gz listobject.o)
  if(EXISTS "${build}/_deps/listmenu-build/${product}")
    message(FATAL_ERROR "the parent's build made listmenu's ${product}")
  endif()
endforeach()

# Without listmenu's install rules, as above, and with them, the parent's
# cache gets no install directory, which the parent's own GNUInstallDirs
# would take for its own, and its tree no compile database, which it did
# not ask for. With them, and no GNUInstallDirs of the parent's, all of
# listmenu installs where a tree of its own installs it, under the
# parent's prefix.
set(installing "${SCRATCH}/installing")
check_configure("${CMAKE_CURRENT_LIST_DIR}/consumer" "${installing}" -DCMAKE_BUILD_TYPE=Release
  "-DFETCHCONTENT_SOURCE_DIR_LISTMENU=${SOURCE_DIR}" -DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=NEVER
  -DLISTMENU_INSTALL=ON)
foreach(tree IN ITEMS "${build}" "${installing}")
  file(STRINGS "${tree}/CMakeCache.txt" entries REGEX "^(CMAKE_INSTALL_[A-Z]+DIR|_GNUInstallDirs)")
  check_expect("the install directories in ${tree}/CMakeCache.txt" "" "${entries}")
endforeach()
if(EXISTS "${installing}/compile_commands.json")
  message(FATAL_ERROR "listmenu left a compile database in its parent's tree ${installing}")
endif()
check_run(COMMAND "${CMAKE_COMMAND}" --build "${installing}")
set(prefix "${SCRATCH}/installing_prefix")
check_run(COMMAND "${CMAKE_COMMAND}" --install "${installing}" --prefix "${prefix}")
check_installed(files)
check_files_under("the parent's install with listmenu's" "${prefix}" "bin/consumer;${files}")

# A parent's library that links listmenu::list, exported with the parent's
# install, with and without listmenu's install rules: the export names
# listmenu::list, for the parent's package to find in listmenu's.
set(parent "${SCRATCH}/parent")
file(WRITE "${parent}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
add_subdirectory([[${SOURCE_DIR}]] listmenu)
add_library(plib STATIC plib.cpp)
target_link_libraries(plib PUBLIC listmenu::list)
install(TARGETS plib EXPORT parent)
install(EXPORT parent DESTINATION lib/cmake/parent NAMESPACE parent::)
")
file(WRITE "${parent}/plib.cpp" "#include <listmenu/llADT.h>\nint smallest(MyList<int>& list) { return list.FrontOfList(); }\n")
foreach(install IN ITEMS OFF ON)
  set(tree "${SCRATCH}/parent_${install}")
  check_configure("${parent}" "${tree}" -DCMAKE_BUILD_TYPE=Release -DLISTMENU_INSTALL=${install})
  check_run(COMMAND "${CMAKE_COMMAND}" --build "${tree}")
  check_run(COMMAND "${CMAKE_COMMAND}" --install "${tree}" --prefix "${tree}_prefix")
  file(READ "${tree}_prefix/lib/cmake/parent/parent.cmake" exported)
  check_contains("the parent's export" "${exported}" "INTERFACE_LINK_LIBRARIES \"listmenu::list\"")
endforeach()

include("${SOURCE_DIR}/tests/compile_command.cmake")
foreach(unit IN ITEMS llADT appImplement)
  listmenu_compile_command("${build}/compile_commands.json" "${SOURCE_DIR}/src/listmenu/${unit}.cpp"
    "" command directory)
  list(JOIN command " " command)
  # listmenu's own -Werror as a whole word, not a packager's
  # -Werror=format-security.
  check_contains("the command that compiles ${unit}.cpp" "${command} " " -Wall " " -Wconversion "
    " -fstack-protector-strong " " -fPIC " NOT " -Werror ")
endforeach()
