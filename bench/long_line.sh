#!/usr/bin/env bash
# The program on a very long line of text, keyboard input and answer 4:
# how long it takes and how much memory it holds at its peak, against the
# size of the line, which it keeps once in the stored fraction and once in
# the results it writes. Usage: long_line.sh PROGRAM [MiB, 1024 by default].
# Needs GNU time (Debian's package "time").
set -euo pipefail
program=$(realpath "$1")
mebibytes=${2:-1024}
report=$(mktemp)
trap 'rm -f "$report"' EXIT
{
  printf '1\n1 2 3 4\n'
  head -c "$((mebibytes << 20))" /dev/zero | tr '\0' x
  printf '\n4\n'
} | /usr/bin/time -o "$report" -f '%e %M' "$program" >/dev/null
read -r seconds kibibytes <"$report"
echo "line of $mebibytes MiB: $seconds s, peak RSS $((kibibytes >> 10)) MiB"
