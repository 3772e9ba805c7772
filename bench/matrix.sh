#!/usr/bin/env bash
# fraction_bench in the four builds users make of the library: g++ and
# clang++, each at -O2 (CMake's RelWithDebInfo, as distributions and most
# subprojects build) and at -O3 (Release), with the library at an earlier
# commit built the same way beside it (bench/earlier.sh). Each build is run
# in turn, never two at once, and bench/README.md is written anew from the
# runs: for every ratio the benchmark prints, the worst of the four builds
# and the build that gave it (g2 and g3 for g++ at -O2 and -O3, c2 and c3
# for clang++), stamped with the commit, the machine and the date.
# Usage: bash bench/matrix.sh [--against REV] [options for fraction_bench]
# REV is the earlier commit, 08cc870 (the library before its arithmetic
# was tuned) unless given. Installs what it lacks on Debian or Ubuntu (as
# root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

against=08cc870
if [ "${1:-}" = --against ]; then
  against=${2:?"--against needs a commit"}
  shift 2
fi

packages=(g++ clang cmake git libbenchmark-dev libboost-dev)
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

started=$SECONDS
earlier=build-matrix/earlier
trap 'git worktree remove --force "$earlier/source" 2>/dev/null || true' EXIT
builds=(g2:g++:RelWithDebInfo g3:g++:Release c2:clang++:RelWithDebInfo
  c3:clang++:Release)
tables=()
for build in "${builds[@]}"; do
  IFS=: read -r name compiler type <<<"$build"
  folder=build-matrix/$name
  options=$(CXX=$compiler bash bench/earlier.sh "$against" "$earlier" \
    "$name" -DCMAKE_BUILD_TYPE="$type")
  mapfile -t earlier_options <<<"$options"
  CXX=$compiler cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE="$type" \
    -DFRACTION_TESTS=OFF "${earlier_options[@]}" >/dev/null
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
minutes=$(((SECONDS - started + 30) / 60))

version() { "$@" 2>/dev/null | head -n 1 || echo "not found"; }
package_version() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null || echo "?"; }
commit=$(git rev-parse --short=7 HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] || commit="$commit with changes"
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
system=$(. /etc/os-release && echo "$PRETTY_NAME")
earlier_commit=$(git rev-parse --short=7 "$against^{commit}")

page=bench/README.md
{
  cat <<PAGE
# fractions: speed

This page is written by \`bash bench/matrix.sh\`; edit the script, not the page.

Made at commit $commit on $(date -u '+%Y-%m-%d %H:%M UTC'), in $minutes min, on $(nproc) cores of ${cpu:-an unknown processor} ($system); $(version g++ --version); $(version clang++ --version); Google Benchmark $(package_version libbenchmark-dev), Boost $(package_version libboost-dev). The earlier library is commit $earlier_commit, built by bench/earlier.sh with its own CMake files and each build's compiler and type.

Each cell is a ratio of medians: \`Fraction\`'s time over the other's on the same 4096 pairs of operands, the worst of the four builds, with the build it came from (g2 and g3 for g++ at -O2 and -O3, c2 and c3 for clang++); lower is faster, and below 1.00 \`Fraction\` is the faster. A cell over its bound carries a **!**: \`gcd\` at most 0.60 of \`std::gcd\` on random pairs and 1.00 of the binary loop on every kind; each operation at most 1.00 of the floor (floor-48 on the sets that wrap), 0.90 of boost and 1.00 of the earlier library; \`<\` at most 0.50 of boost's and \`==\` at most 1.50; a compound assignment at most 1.00 of its operator and an assignment. A dash is a cell without that contender: boost::rational is left out wherever its \`int32_t\` arithmetic would overflow on one of the pairs, which is undefined.

The floor is the least work any type with \`Fraction\`'s results must do: the schoolbook formula in 64 bits, wrapped to 32 bits as \`Fraction\` wraps, and one reduction by the library's gcd. floor-48 is the same work into a value laid out as \`Fraction\` is (48 bytes with a \`std::string\`, where the floor's value has 8). The spread table is \`Fraction\` against a second run of itself in the same process: a ratio closer to 1.00 than that cannot be told from the run's own noise. "In order" rows visit the pairs in the same order on every pass, where the branch predictor learns what it can; the others visit them in a new order each pass.
PAGE
  awk '
    FNR == 1 { table = "" }
    /^gcd over/ { table = "gcd"; skip = 1; next }
    /^Fraction over floor-48/ { table = "layout"; skip = 1; next }
    /^Fraction against a second run/ { table = "spread"; skip = 1; next }
    /^Fraction over/ { table = "arithmetic"; skip = 2; next }
    /^Fraction.s comparisons/ { table = "comparison"; skip = 1; next }
    /^Fraction.s compound/ { table = "compound"; skip = 1; next }
    table == "" || NF == 0 { next }
    skip > 0 { --skip; next }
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
    function heading(table,    columns, i, op, line, n, names) {
      if (table == "gcd") {
        print "\n## gcd\n\n`gcd` over `std::gcd` and over the plain binary loop.\n"
        columns = "| pairs | over std::gcd | over the binary loop |"
      } else if (table == "arithmetic") {
        print "\n## The arithmetic\n\n`Fraction` over the floor (floor-48 where the products wrap), over `boost::rational<int32_t>` and over the library at " earlier ".\n"
        columns = "| operands |"
        split("+ − × ÷", op, " ")
        for (i = 1; i <= 4; ++i) columns = columns " " op[i] " floor | " op[i] " boost | " op[i] " " earlier " |"
      } else if (table == "layout") {
        print "\n## The layout\n\n`Fraction` over floor-48, the floor'"'"'s work laid out as `Fraction` is, on every set.\n"
        columns = "| operands | + | − | × | ÷ |"
      } else if (table == "spread") {
        print "\n## The run'"'"'s own spread\n\n`Fraction` against a second run of itself, the slower over the faster.\n"
        columns = "| operands | + | − | × | ÷ |"
      } else if (table == "comparison") {
        print "\n## Comparisons\n\n`Fraction`'"'"'s comparisons over `boost::rational`'"'"'s.\n"
        columns = "| operands | `<` | `==` |"
      } else {
        print "\n## Compound assignments\n\n`x op= y` over `x = x op y`.\n"
        columns = "| operands | `+=` | `-=` | `*=` | `/=` |"
      }
      print columns
      line = "|"
      n = split(columns, names, "|")
      for (i = 2; i < n; ++i) line = line "---|"
      print line
    }
    END {
      last = ""
      over = 0
      total = 0
      for (r = 1; r <= rows; ++r) {
        split(order[r], parts, SUBSEP)
        if (parts[1] != last) { last = parts[1]; heading(last) }
        row = "| " parts[2] " |"
        for (i = 1; i <= cells[order[r]]; ++i) {
          if ((order[r], i) in worst) {
            limit = bound(last, parts[2], i)
            mark = limit > 0 && worst[order[r], i] + 0 > limit ? " **!**" : ""
            if (limit > 0) { ++total; over += mark != "" }
            row = row " " worst[order[r], i] mark " " by[order[r], i] " |"
          } else {
            row = row " – |"
          }
        }
        print row
      }
      printf "\n%d of the %d cells with a bound are over it.", over, total
      # The cells over the floor that floor-48, the same work in the 48
      # bytes of a Fraction, does not account for.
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
      printf " Of the %d arithmetic cells over the floor, %d are also over floor-48.\n", over_floor, over_layout
    }
  ' earlier="$earlier_commit" "${tables[@]}"
  cat <<'PAGE'

Debian's Google Benchmark says "\*\*\*WARNING\*\*\* Library was built as DEBUG. Timings may be affected." at the start of every run: the package builds the benchmark library itself without `NDEBUG`, which slows its bookkeeping between passes, not the code it times; both sides of each ratio pay it alike. CONTRIBUTING.md describes the method, one build of the benchmark alone, and the flags that select benchmarks and output formats.
PAGE
} >"$page"
echo "bench/matrix.sh: wrote $page" >&2
