# SPDX-License-Identifier: MIT
#
# Sourced: sets run_command and test_command to README's two commands, read
# from README itself, so that CI runs exactly what a newcomer is told to.
# Each is the indented line just below its marker, an HTML comment that
# names it and that a reader of the rendered page does not see, so that the
# prose around them can be reworded freely.
command_after() {
  sed -n "/^<!-- $1:.*-->\$/{n;s/^    //p;q;}" "$(dirname "${BASH_SOURCE[0]}")/../README.md"
}
run_command=$(command_after run-command)
test_command=$(command_after test-command)
if [[ -z $run_command || -z $test_command ]]; then
  echo "README.md has lost the marker of its run or its test command" >&2
  exit 1
fi
