# SPDX-License-Identifier: MIT
#
# Fails, naming each one, on a source file under src/, tests/, fuzz/,
# bench/ or distcheck/ that does not declare its licence in its first two
# lines (the second for a script that opens with #!). The fuzz seeds are
# inputs and the consumer's output an expectation, not sources, and carry
# no line of their own. Run with
#   cmake -DSOURCE_DIR=<top of the source tree> -P licence_check.cmake
set(tag "SPDX-License-Identifier: MIT")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
  "${SOURCE_DIR}/src/*" "${SOURCE_DIR}/tests/*" "${SOURCE_DIR}/fuzz/*" "${SOURCE_DIR}/bench/*"
  "${SOURCE_DIR}/distcheck/*")
list(FILTER sources EXCLUDE REGEX "^(fuzz/corpus/|distcheck/consumer/output[.]txt$)")
set(unlicensed "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" head LIMIT_COUNT 2)
  string(FIND "${head}" "${tag}" at)
  if(at EQUAL -1)
    list(APPEND unlicensed "${source}")
  endif()
endforeach()
if(unlicensed)
  list(JOIN unlicensed "\n  " names)
  message(FATAL_ERROR "no \"${tag}\" line at the top of:\n  ${names}")
endif()
