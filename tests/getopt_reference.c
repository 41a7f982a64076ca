// SPDX-License-Identifier: MIT
//
// The command line as getopt_long(3) reads it for listmenu's two options:
// writes "help", "version" or "session" for what the first call finds, or
// getopt_long's own complaint and listmenu's hint, with status 2. The
// argument rows of the transcript table are held to what this writes.
#include <getopt.h>
#include <stdio.h>

int main(int argc, char** argv) {
  static const struct option options[] = {
      {"help", no_argument, NULL, 'h'}, {"version", no_argument, NULL, 'v'}, {NULL, 0, NULL, 0}};
  // getopt_long names the program as argv[0] gives it.
  static char name[] = "listmenu";
  argv[0] = name;
  const char* const hint = "Try 'listmenu --help' for more information.\n";
  switch (getopt_long(argc, argv, "", options, NULL)) {
    case 'h':
      puts("help");
      return 0;
    case 'v':
      puts("version");
      return 0;
    case -1:
      if (optind == argc) {
        puts("session");
        return 0;
      }
      fprintf(stderr, "listmenu: extra operand '%s'\n%s", argv[optind], hint);
      return 2;
    default:
      fputs(hint, stderr);
      return 2;
  }
}
