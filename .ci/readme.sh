# SPDX-License-Identifier: MIT
#
# Sourced: sets run_command and test_command to README's two commands, read
# from README itself, so that CI runs exactly what a newcomer is told to.
# Each is the indented line two lines below the sentence that introduces it.
command_after() { sed -n "/^$1/{n;n;s/^    //p;q;}" "$(dirname "${BASH_SOURCE[0]}")/../README.md"; }
run_command=$(command_after 'Build and start it')
test_command=$(command_after 'Build it and run every test')
if [[ -z $run_command || -z $test_command ]]; then
  echo "README.md has lost its run or its test command" >&2
  exit 1
fi
