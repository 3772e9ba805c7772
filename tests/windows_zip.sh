#!/usr/bin/env bash
# The portable zip as a Windows user gets it: made by cpack, unpacked, the
# program run from its folder through a pipe (answers 1 then 5 write
# output.txt beside it; the two examples give what README.txt says), its
# texts as Notepad wants them, and the same bytes from a second cpack.
# Usage: windows_zip.sh BUILD_DIR VERSION   (WINEPREFIX set, server up)
set -u
build=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

(cd "$build" && cpack -G ZIP -B "$work/one" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; exit 1; }
zip=$work/one/fractions-$version-win64.zip
[ -f "$zip" ] || { fail "no $zip"; exit 1; }
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
folder=$work/unpacked/fractions-$version-win64
expected="LICENSE.txt README.txt examples/input.txt examples/output.dat fractions.exe"
listed=$(cd "$folder" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
[ "$listed" = "$expected " ] || fail "the zip holds $listed"

# Each run in the unpacked folder, as a double click would start it.
run() { (cd "$folder" && printf "$1" | wine ./fractions.exe 2>/dev/null); }
run '1\n1 2 3 4\nпривет\n5\n' >"$work/keyboard.out"
tr -d '\r' <"$folder/output.txt" 2>/dev/null | grep -qxF "1  привет" ||
  fail "no output.txt beside the program"
# As Notepad wants it, byte for byte: the UTF-8 mark, and every line
# ended by CRLF.
{
  printf '\357\273\277'
  printf '%s\r\n' "Сохранённые дроби:" "1/2  " "3/4  " "1  привет" "Сумма: 5/4" \
    "Разность: -1/4" "Произведение: 3/8" "Частное: 2/3"
} >"$work/output.windows"
cmp -s "$work/output.windows" "$folder/output.txt" ||
  fail "output.txt is not the results as a Windows text file: $(od -c "$folder/output.txt" | head -3)"
cp "$folder/examples/input.txt" "$folder/examples/output.dat" "$folder/"
# A failed example shows what the program said, and its status.
example() {
  run "$1" >"$work/example.out"
  local status=$?
  grep -qxF "$2" "$work/example.out" && return
  fail "$3 (status $status), the program said:"
  cat "$work/example.out"
}
example '2\n4\n' "Частное: 9/-10" "input.txt's example"
example '3\n4\n' "Сумма: 7/4" "output.dat's example"

# Notepad's UTF-8: a byte-order mark first, and CRLF line ends.
[ "$(head -c 3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt has no byte-order mark"
for text in README.txt LICENSE.txt; do
  if grep -q $'[^\r]$' "$folder/$text"; then fail "$text has a bare LF"; fi
done

(cd "$build" && cpack -G ZIP -B "$work/two" >/dev/null 2>&1)
cmp -s "$zip" "$work/two/fractions-$version-win64.zip" ||
  fail "two cpack runs give different zips"

[ "$failed" = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$failed"
