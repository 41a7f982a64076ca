#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Makes sure that the machine has what the named presets need, any preset
# of CMakePresets.json (default: the test command's), from the list in
# tests/packages.txt; a name that no preset has is a usage error.
#
#   tests/prepare.sh [PRESET...]
#
# With apt-get, it installs the packages that are not installed yet, saying
# which, through sudo unless it runs as root; when every package is there it
# installs nothing and asks for nothing. Without apt-get, it looks for each
# program and header that the packages stand for, names every one that is
# missing, and fails.
set -euo pipefail

list="$(dirname "$0")/packages.txt"
wanted=("${@:-default}")

# Every preset of CMakePresets.json; the list's own steps are added below.
known=,
name='"name": "([^"]+)"'
while read -r line; do
  [[ $line =~ $name ]] && known+=${BASH_REMATCH[1]},
done <"$(dirname "$0")/../CMakePresets.json"
needed=()  # rows of "package shows"
while read -r package presets shows; do
  [[ -z $package || $package == \#* ]] && continue
  known+=$presets,
  for preset in "${wanted[@]}"; do
    if [[ ,$presets, == *,"$preset",* ]]; then
      needed+=("$package $shows")
      break
    fi
  done
done <"$list"
for preset in "${wanted[@]}"; do
  if [[ $known != *,"$preset",* ]]; then
    echo "prepare: no preset is named $preset" >&2
    exit 2
  fi
done

if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
  missing=()
  for row in "${needed[@]}"; do
    package=${row%% *}
    [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) == ii* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} == 0)) && exit 0

  sudo=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "prepare: needs root or sudo to install: ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "prepare: installing with apt-get: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -q -y --no-install-recommends "${missing[@]}"
  exit 0
fi

# A header counts as there when any C++ compiler on the machine finds it.
has_header() {
  local compiler
  for compiler in "${CXX:-c++}" g++ clang++; do
    command -v "$compiler" >/dev/null &&
      printf '#include %s\n' "$1" | "$compiler" -x c++ -E - -o /dev/null 2>/dev/null &&
      return 0
  done
  return 1
}

absent=0
for row in "${needed[@]}"; do
  package=${row%% *}
  IFS=, read -r -a shows <<<"${row#* }"
  for thing in "${shows[@]}"; do
    if [[ $thing == \<*\> ]]; then
      has_header "$thing" && continue
    elif [[ $thing == /* ]]; then
      [[ -e $thing ]] && continue
    else
      command -v "$thing" >/dev/null && continue
    fi
    echo "prepare: $thing not found (Debian package $package)" >&2
    absent=1
  done
done
exit "$absent"
