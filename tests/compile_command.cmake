# SPDX-License-Identifier: MIT
#
# include(compile_command.cmake), then
#   listmenu_compile_command(<database> <source> <config> <command> <directory> [<file>])
#   listmenu_compile_flags(<database> <source> <config> <command> <directory>)
# Sets <command> to the arguments of the command that compiled <source>, as
# the compile database <database> has it, read as the JSON that it is,
# <directory> to the folder it ran in and <file> to the file it compiled:
# <source> itself, or in a unity build the unity source that includes it.
# A multi-config database holds a command per configuration, told apart by
# the folder of the object, which is named for <config>. Fails when
# <source> has no entry.
function(listmenu_compile_command database source config command directory)
  file(READ "${database}" entries)
  # What CMake's unity sources say for each source they stand for.
  set(included "#include \"${source}\"")
  string(JSON last LENGTH "${entries}")
  math(EXPR last "${last} - 1")
  set(found "")
  foreach(index RANGE ${last})
    string(JSON file GET "${entries}" ${index} file)
    set(unit "")
    if(file MATCHES "/Unity/unity_[^/]*$" AND EXISTS "${file}")
      file(STRINGS "${file}" unit REGEX "^#include ")
    endif()
    if(file STREQUAL source OR "${included}" IN_LIST unit)
      string(JSON arguments GET "${entries}" ${index} command)
      separate_arguments(arguments UNIX_COMMAND "${arguments}")
      if(NOT found OR (config AND arguments MATCHES "/${config}/"))
        set(found "${arguments}")
        set(compiled "${file}")
        string(JSON folder GET "${entries}" ${index} directory)
      endif()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${source} is not in ${database}")
  endif()
  set(${command} "${found}" PARENT_SCOPE)
  set(${directory} "${folder}" PARENT_SCOPE)
  if(ARGC GREATER 5)
    set(${ARGV5} "${compiled}" PARENT_SCOPE)
  endif()
endfunction()

# The same command without the source, the object and the depfile: the
# compiler and the flags, for another input and another kind of run, which
# must not overwrite the build's files.
function(listmenu_compile_flags database source config command directory)
  listmenu_compile_command("${database}" "${source}" "${config}" whole folder compiled)
  set(flags "")
  set(skip_next FALSE)
  foreach(argument IN LISTS whole)
    if(skip_next)
      set(skip_next FALSE)
    elseif(argument MATCHES "^(-o|-M[FTQ])$")
      set(skip_next TRUE)
    elseif(NOT argument MATCHES "^(-c|-MM?D)$" AND NOT argument STREQUAL compiled)
      list(APPEND flags "${argument}")
    endif()
  endforeach()
  set(${command} "${flags}" PARENT_SCOPE)
  set(${directory} "${folder}" PARENT_SCOPE)
endfunction()
