// SPDX-License-Identifier: MIT

#ifndef LISTMENU_FUZZ_FUZZ_CHECK_H
#define LISTMENU_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

namespace listmenu::fuzz {

/// Ends the run as a crash that libFuzzer records, input and all, when
/// `holds` is false. The message goes straight to the process's standard
/// error, since the harness has std::cerr pointed at a buffer.
inline void check(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
  }
}

}  // namespace listmenu::fuzz

#endif  // LISTMENU_FUZZ_FUZZ_CHECK_H
