# SPDX-License-Identifier: MIT
#
# cmake -DDATABASE=<compile_commands.json> -DFILE=<source> -P compile_command.cmake
# Writes the command that compiled FILE, read from the compile database as
# the JSON that it is, whatever the order of an entry's fields; fails when
# FILE has no entry.
file(READ "${DATABASE}" entries)
string(JSON last LENGTH "${entries}")
math(EXPR last "${last} - 1")
foreach(index RANGE ${last})
  string(JSON file GET "${entries}" ${index} file)
  if(file STREQUAL FILE)
    string(JSON command GET "${entries}" ${index} command)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${command}")
    return()
  endif()
endforeach()
message(FATAL_ERROR "${FILE} is not in ${DATABASE}")
