#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# The whole dialogue, end to end: a session of INSERTS inserts in descending
# order (each value a new front one), then "t", "b" and "q", piped from a file
# through the built program with its output to /dev/null. Writes, as JSON:
# the user-space instructions of one run under callgrind, set against those
# of FLOOR, which writes the same bytes in the same write calls and does
# nothing else; the turns per second of the fastest of five runs, and the
# floor's fastest time; and the write system calls of one run under strace,
# set against the count that the dialogue's own flushes require.
#
#   bench/dialogue.sh PROGRAM FLOOR STRACE VALGRIND INSERTS OUT.json
set -euo pipefail

if (($# != 6)) || ! [[ $5 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 PROGRAM FLOOR STRACE VALGRIND INSERTS OUT.json (INSERTS at least 1)" >&2
  exit 2
fi
program=$1 floor=$2 strace=$3 valgrind=$4 inserts=$5 out=$6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$inserts" 'BEGIN {
  for (v = n; v >= 1; --v) printf "i\n%d\n", v
  printf "t\nb\nq\n"
}' >"$work/session"
turns=$((inserts + 3))

# What the session must write, line by line: each insert turn is the six menu
# lines, the prompts with "inserting at front", and the empty line; each
# listing turn the menu, its heading line, every value and the empty line;
# the "q" turn the menu and its empty line. A run that writes anything else
# did not go through the dialogue it is timed for.
"$program" <"$work/session" >"$work/output"
lines=$(wc -l <"$work/output")
expected_lines=$((10 * inserts + 23))
if ((lines != expected_lines)); then
  echo "$0: the session wrote $lines lines, not $expected_lines" >&2
  exit 1
fi

"$floor" "$inserts" >"$work/floor_output"
if ! cmp -s "$work/output" "$work/floor_output"; then
  echo "$0: $floor does not write what the program writes" >&2
  exit 1
fi

# Instructions are counted, not timed, so they come out the same on a busy
# machine as on an idle one.
instructions() {
  "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>"$work/callgrind" >/dev/null
  awk '/Collected :/ { print $NF }' "$work/callgrind"
}
program_instructions=$(instructions "$program" <"$work/session")
floor_instructions=$(instructions "$floor" "$inserts" </dev/null)

# The wall time of the fastest of five runs of a command, its standard
# input the file named first.
fastest() {
  local input=$1 best= start end
  shift
  for _ in 1 2 3 4 5; do
    start=$EPOCHREALTIME
    "$@" <"$input" >/dev/null
    end=$EPOCHREALTIME
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN {
      t = e - s; if (b == "" || t < b) b = t; printf "%.6f", b }')
  done
  echo "$best"
}
best=$(fastest "$work/session" "$program")
floor_best=$(fastest /dev/null "$floor" "$inserts")

# Every flush of standard output with something in it is one write: ten per
# insert turn (six menu lines; the menu prompt and the number prompt, each
# flushed by the read that follows it; "inserting at front", flushed by the
# read of the character after the number; the empty line), nine plus one per
# value for "t" ("The list:" and each value end with a flush), eight plus one
# per value for "b" (its heading goes out with the first value), and eight for
# "q".
required=$((12 * inserts + 25))
write_calls() {
  "$strace" -f -c -e trace=write -o "$work/strace" "$@" >/dev/null
  awk '$NF == "write" { print $4 }' "$work/strace"
}
writes=$(write_calls "$program" <"$work/session")
floor_writes=$(write_calls "$floor" "$inserts" </dev/null)
if ((floor_writes != required)); then
  echo "$0: $floor made $floor_writes write calls, not $required" >&2
  exit 1
fi

awk -v turns="$turns" -v inserts="$inserts" -v seconds="$best" -v writes="$writes" \
  -v required="$required" -v instructions="$program_instructions" \
  -v floor="$floor_instructions" -v floor_seconds="$floor_best" 'BEGIN {
  printf "{\n"
  printf "  \"inserts\": %d,\n", inserts
  printf "  \"turns\": %d,\n", turns
  printf "  \"instructions\": %.0f,\n", instructions
  printf "  \"floor_instructions\": %.0f,\n", floor
  printf "  \"instructions_ratio\": %.4f,\n", instructions / floor
  printf "  \"seconds\": %.6f,\n", seconds
  printf "  \"floor_seconds\": %.6f,\n", floor_seconds
  printf "  \"turns_per_second\": %.0f,\n", turns / seconds
  printf "  \"write_calls\": %d,\n", writes
  printf "  \"required_write_calls\": %d,\n", required
  printf "  \"write_calls_per_turn\": %.4f\n", writes / turns
  printf "}\n"
}' >"$out"
cat "$out"
