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
  "$folder/bench/fraction_bench" "$@" >"$folder/run.txt"
  tables+=("build=$name" "$folder/run.txt")
done

# The ratio tables follow the benchmark's own rows, each under a heading:
# rows whose last fields are ratios, "-" where a contender is missing.
awk '
  FNR == 1 { table = "" }
  /^gcd over/ { table = "gcd"; next }
  /^Fraction over/ { table = "arithmetic"; next }
  table == "" || NF == 0 || /^  operands/ || /^ +floor boost/ { next }
  {
    count = table == "gcd" ? 1 : 8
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
  END {
    last = ""
    for (r = 1; r <= rows; ++r) {
      split(order[r], parts, SUBSEP)
      if (parts[1] != last) {
        last = parts[1]
        if (last == "gcd") {
          printf "\ngcd over std::gcd, the worst of the four builds (lower is faster)\n"
        } else {
          printf "\nFraction over the floor and over boost::rational, the worst of the four builds (lower is faster)\n"
          printf "  %-30s", "operands"
          printf " %-17s %-17s %-17s %-17s\n", "add", "subtract", "multiply", "divide"
          printf "  %-30s", ""
          for (i = 1; i <= 4; ++i) printf " %-8s %-8s", "floor", "boost"
          printf "\n"
        }
      }
      printf "  %-30s", parts[2]
      for (i = 1; i <= cells[order[r]]; ++i) {
        if ((order[r], i) in worst) {
          printf " %5s %-2s", worst[order[r], i], by[order[r], i]
        } else {
          printf " %5s   ", "-"
        }
      }
      printf "\n"
    }
  }
' "${tables[@]}"
