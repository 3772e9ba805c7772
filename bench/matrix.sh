#!/usr/bin/env bash
# fraction_bench in the four builds users make of the library: g++ and
# clang++, each at -O2 (CMake's RelWithDebInfo, as distributions and most
# subprojects build) and at -O3 (Release). Each build is run in turn, never
# two at once, then one table gives, for every ratio the benchmark prints,
# the worst of the four builds and the build that gave it: g2 and g3 for
# g++ at -O2 and -O3, c2 and c3 for clang++.
# Usage: bash bench/matrix.sh [options for fraction_bench]
# Installs what it lacks on Debian or Ubuntu (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ clang cmake libbenchmark-dev libboost-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y \
    --no-install-recommends "${missing[@]}"
fi

builds=(g2:g++:RelWithDebInfo g3:g++:Release c2:clang++:RelWithDebInfo
  c3:clang++:Release)
tables=()
for build in "${builds[@]}"; do
  IFS=: read -r name compiler type <<<"$build"
  folder=build-matrix/$name
  CXX=$compiler cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE="$type" \
    -DFRACTION_TESTS=OFF >/dev/null
  cmake --build "$folder" -j --target fraction_bench >/dev/null
  echo "running $name ($compiler, $type)" >&2
  # On one CPU, so that no run is moved between CPUs halfway.
  pinned=()
  if command -v taskset >/dev/null; then
    pinned=(taskset -c "$(taskset -pc $$ | sed 's/.*[:,-] *//')")
  fi
  "${pinned[@]}" "$folder/bench/fraction_bench" "$@" >"$folder/run.txt"
  tables+=("build=$name" "$folder/run.txt")
done

# The ratio tables follow the benchmark's own rows, each under a heading
# and a line of column names: rows whose last fields are ratios, "-" where
# a contender is missing. A cell over its bound gets a "!": gcd at most 0.60
# of std::gcd on random pairs and 1.00 of the binary loop on every kind;
# the arithmetic at most 1.00 of the floor, 0.90 of boost::rational and
# 1.00 of the library at 08cc870; the comparisons at most 0.50 (<) and 1.50
# (==) of boost::rational; a compound assignment at most 1.00 of the
# operator and an assignment.
awk '
  FNR == 1 { table = "" }
  /^gcd over/ { table = "gcd"; heading[table] = $0; skip = 1; next }
  /^Fraction over floor-48/ { table = "layout"; heading[table] = $0; skip = 1; next }
  /^Fraction against a second run/ { table = "spread"; heading[table] = $0; skip = 1; next }
  /^Fraction over/ { table = "arithmetic"; heading[table] = $0; skip = 2; next }
  /^Fraction.s comparisons/ { table = "comparison"; heading[table] = $0; skip = 1; next }
  /^Fraction.s compound/ { table = "compound"; heading[table] = $0; skip = 1; next }
  table == "" || NF == 0 { next }
  skip > 0 { columns[table, 3 - skip] = $0; --skip; next }
  {
    count = 0
    while (count < NF && $(NF - count) ~ /^([0-9.]+|-)$/) ++count
    name = ""
    for (i = 1; i <= NF - count; ++i) name = name (i > 1 ? " " : "") $i
    key = table SUBSEP name
    if (!(key in seen)) { seen[key] = 1; order[++rows] = key; cells[key] = count }
    for (i = 1; i <= count; ++i) {
      value = $(NF - count + i)
      if (value == "-") continue
      if (!((key, i) in worst) || value + 0 > worst[key, i] + 0) {
        worst[key, i] = value
        by[key, i] = build
      }
    }
  }
  function bound(table, name, i) {
    if (table == "gcd") return i == 1 ? (name == "random" ? 0.60 : 0) : 1.00
    if (table == "comparison") return i == 1 ? 0.50 : 1.50
    if (table == "compound") return 1.00
    if (table == "layout" || table == "spread") return 0
    return (i - 1) % 3 == 1 ? 0.90 : 1.00
  }
  END {
    last = ""
    over = 0
    for (r = 1; r <= rows; ++r) {
      split(order[r], parts, SUBSEP)
      if (parts[1] != last) {
        last = parts[1]
        print ""
        sub(/ \(lower/, ", the worst of the four builds (lower", heading[last])
        print heading[last]
        if (last == "gcd") {
          printf "  %-22s %12s %12s\n", "pairs", "std::gcd", "binary-loop"
        } else if (last == "comparison") {
          printf "  %-42s %-9s %-9s\n", "operands", "<", "=="
        } else if (last == "compound") {
          printf "  %-42s %-9s %-9s %-9s %-9s\n", "operands", "+=", "-=", "*=", "/="
        } else if (last == "layout" || last == "spread") {
          printf "  %-42s %-9s %-9s %-9s %-9s\n", "operands", "+", "-", "*", "/"
        } else {
          printf "  %-42s", "operands"
          printf " %-27s %-27s %-27s %-27s\n", "add", "subtract", "multiply", "divide"
          printf "  %-42s", ""
          for (i = 1; i <= 4; ++i) printf " %-9s%-9s%-9s", "floor", "boost", "old"
          printf "\n"
        }
      }
      printf last == "gcd" ? "  %-22s" : "  %-42s", parts[2]
      for (i = 1; i <= cells[order[r]]; ++i) {
        if ((order[r], i) in worst) {
          limit = bound(last, parts[2], i)
          mark = limit > 0 && worst[order[r], i] + 0 > limit ? "!" : " "
          over += mark == "!"
          printf last == "gcd" ? " %7s%s %-3s" : " %5s%s %-2s", worst[order[r], i], mark, by[order[r], i]
        } else {
          printf last == "gcd" ? " %7s  %-3s" : " %5s  %-2s", "-", ""
        }
      }
      printf "\n"
    }
    printf "\n%d cells over their bounds\n", over
    # The cells over the floor that floor-48, the same work in
    # the 48 bytes of a Fraction, does not account for.
    over_floor = 0
    over_layout = 0
    for (r = 1; r <= rows; ++r) {
      split(order[r], parts, SUBSEP)
      if (parts[1] != "arithmetic") continue
      for (op = 1; op <= 4; ++op) {
        i = (op - 1) * 3 + 1
        if (!((order[r], i) in worst) || worst[order[r], i] + 0 <= 1.00) continue
        ++over_floor
        layout = "layout" SUBSEP parts[2]
        if ((layout, op) in worst && worst[layout, op] + 0 > 1.00) ++over_layout
      }
    }
    printf "%d of the %d arithmetic cells over the floor are also over floor-48\n", over_layout, over_floor
  }
' "${tables[@]}"
