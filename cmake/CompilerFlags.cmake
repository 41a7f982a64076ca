# SPDX-License-Identifier: MIT
#
# How every target of the project compiles and links: the build type that a
# tree of its own gets, position independence, the project's default flags
# in front of everyone else's, and listmenu_flags, for what only the
# project's own targets get, which each of them links PRIVATE.
include_guard(GLOBAL)

# Without a build type a single-config tree would build unoptimised and
# without _FORTIFY_SOURCE, so a tree of its own builds what it ships.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(PROJECT_IS_TOP_LEVEL AND NOT multi_config AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The build type" FORCE)
  message(STATUS "No CMAKE_BUILD_TYPE given: building Release")
endif()

# Every object is position independent, so that the program links as PIE.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The project's defaults: its warnings, 64-bit file offsets, and the
# hardening that Debian builds its programs with, which the hardening tests
# read back from the compile commands and the program. They go in front of
# CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS (a packager's CXXFLAGS and
# LDFLAGS, or a parent project's flags), which CMake puts in front of every
# target's own options, so that those have the last word on every compile
# and link line: a -fstack-protector-all, -Wno-conversion or -Wl,-z,lazy
# stands. Set for this directory and the ones below it alone, not in the
# cache, so that a parent project's flags stay as they are.
set(defaults
  -Wall -Wextra -Wpedantic        # the common set, plus strict ISO conformance
  -Wshadow                        # a local hiding a member or an outer name
  -Wconversion -Wsign-conversion  # silent narrowing between ints, chars and sizes
  -Wold-style-cast                # casts that say which conversion they mean
  -Wnon-virtual-dtor              # a virtual function without a virtual destructor
  -Woverloaded-virtual            # an overload hiding a virtual function
  -Wnull-dereference              # a path the optimiser proves reads through null
  -Wdouble-promotion              # float arithmetic quietly done in double
  -Wformat=2                      # format strings that are not literals
  -Wimplicit-fallthrough          # a dispatch case running into the next one
  -fstack-protector-strong        # a canary in every function with a local array or address taken
  # 64-bit file offsets and times on 32-bit systems too, where the C
  # library has them, so that input is given back past 2 GiB there, in
  # the program and the objects alike.
  -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64)
list(JOIN defaults " " defaults)
string(PREPEND CMAKE_CXX_FLAGS "${defaults} ")
# Full RELRO: relocations resolved at start, then read-only.
string(PREPEND CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro -Wl,-z,now ")

add_library(listmenu_flags INTERFACE)
target_compile_features(listmenu_flags INTERFACE cxx_std_17)
target_compile_options(listmenu_flags INTERFACE
  $<$<BOOL:${LISTMENU_WARNINGS_AS_ERRORS}>:-Werror>)
if(NOT LISTMENU_SANITIZE)
  # Checked string and memory calls, at level 2 in each configuration whose
  # flags (the build type's, a packager's CXXFLAGS, a parent project's
  # options) optimise and name no level, and whose compiler defines none of
  # its own: a level set there, 3 or an -U that turns the checks off,
  # stands as it is. glibc checks calls only in an optimised build, and
  # AddressSanitizer checks the same calls in its own way.
  get_directory_property(directory_flags COMPILE_OPTIONS)
  get_directory_property(directory_definitions COMPILE_DEFINITIONS)
  if(multi_config)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
  elseif(CMAKE_BUILD_TYPE)
    set(configs "${CMAKE_BUILD_TYPE}")
  else()
    set(configs None)  # the build type's flags are empty, as for None
  endif()
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -dM -E -x c++ /dev/null
      OUTPUT_VARIABLE predefined ERROR_QUIET)
    if(predefined MATCHES "#define __OPTIMIZE__ " AND
       NOT "${flags};${directory_flags};${directory_definitions};${predefined}" MATCHES
           "_FORTIFY_SOURCE")
      if(multi_config)
        target_compile_options(listmenu_flags INTERFACE "$<$<CONFIG:${config}>:-D_FORTIFY_SOURCE=2>")
      else()
        target_compile_options(listmenu_flags INTERFACE -D_FORTIFY_SOURCE=2)
      endif()
    endif()
  endforeach()
endif()
if(LISTMENU_SANITIZE)
  # Any report ends the process with an error, so a test cannot pass over
  # it. -O1, the level the sanitizers are meant for: fast enough to fuzz,
  # with the reports' stack traces still whole.
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(listmenu_flags INTERFACE ${sanitizers} -fno-omit-frame-pointer -O1)
  target_link_options(listmenu_flags INTERFACE ${sanitizers})
endif()
if(LISTMENU_FUZZ)
  # Coverage feedback for libFuzzer from every object; only the fuzz targets
  # link libFuzzer's own main.
  target_compile_options(listmenu_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

# listmenu_without_lto(<target>...): the targets' objects hold machine code
# alone, whatever LTO a packager's flags or a parent project ask for.
function(listmenu_without_lto)
  set_target_properties(${ARGN} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -fno-lto)
  endforeach()
endfunction()
