#!/usr/bin/env bash
# fraction_bench in the four builds users make of the library: g++ and
# clang++, each at -O2 (CMake's RelWithDebInfo, as distributions and most
# subprojects build) and at -O3 (Release), with the library at an earlier
# commit built the same way beside it (bench/earlier.sh). Each build runs
# on a CPU of its own, one after the other, or with --at-once all four
# together on four CPUs. A run counts only where Fraction and its second
# copy, the same code timed twice, came within 1.10 of each other in every
# cell: a build whose run moved more than that is run again, twice at
# most, and the page is not written from a run that stayed too noisy.
# bench/README.md is then written anew from the runs: for every ratio the
# benchmark prints, the worst of the four builds and the build that gave it
# (g2 and g3 for g++ at -O2 and -O3, c2 and c3 for clang++), stamped with
# the command, the commit, the machine and the date.
# Usage: bash bench/matrix.sh [--against REV] [--at-once]
#                             [options for fraction_bench]
# REV is the earlier commit, 08cc870 (the library before its arithmetic
# was tuned) unless given. Installs what it lacks on Debian or Ubuntu (as
# root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

command="bash bench/matrix.sh${*:+ $*}"
against=08cc870
at_once=false
while (($#)); do
  case $1 in
    --against)
      against=${2:?"--against needs a commit"}
      shift 2
      ;;
    --at-once)
      at_once=true
      shift
      ;;
    *) break ;;
  esac
done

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
for build in "${builds[@]}"; do
  IFS=: read -r name compiler type <<<"$build"
  folder=build-matrix/$name
  options=$(CXX=$compiler bash bench/earlier.sh "$against" "$earlier" \
    "$name" -DCMAKE_BUILD_TYPE="$type")
  mapfile -t earlier_options <<<"$options"
  CXX=$compiler cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE="$type" \
    -DFRACTION_TESTS=OFF "${earlier_options[@]}" >/dev/null
  cmake --build "$folder" -j --target fraction_bench >/dev/null
done

# The CPUs this script may use, from the last one down; each run is pinned
# to one of them, so that no run is moved between CPUs halfway.
cpus=()
if command -v taskset >/dev/null; then
  IFS=, read -ra ranges <<<"$(taskset -pc $$ | sed 's/.*: *//')"
  for range in "${ranges[@]}"; do
    for ((cpu = ${range%-*}; cpu <= ${range#*-}; ++cpu)); do
      cpus=("$cpu" "${cpus[@]}")
    done
  done
fi
if $at_once && ((${#cpus[@]} < ${#builds[@]} + 1)); then
  echo "bench/matrix.sh: --at-once needs $((${#builds[@]} + 1)) CPUs," \
    "this machine gives ${#cpus[@]}" >&2
  exit 1
fi

# The worst cell of a run's spread table: Fraction against its second
# copy, the slower over the faster.
spread() {
  awk '/^Fraction against a second run/ { on = 1; getline; next }
       on && NF == 0 { on = 0 }
       on { for (i = NF - 3; i <= NF; ++i) if ($i + 0 > worst) worst = $i + 0 }
       END { printf "%.2f\n", worst }' "$1"
}

# One build's run on `cpu`, again while it is too noisy.
run() {
  local name=$1 cpu=$2 folder=build-matrix/$1 attempt worst pinned=()
  shift 2
  [ -z "$cpu" ] || pinned=(taskset -c "$cpu")
  for attempt in 1 2 3; do
    echo "running $name, attempt $attempt" >&2
    "${pinned[@]}" "$folder/bench/fraction_bench" "$@" >"$folder/run.txt"
    worst=$(spread "$folder/run.txt")
    if awk -v worst="$worst" 'BEGIN { exit !(worst <= 1.10) }'; then
      echo "$name: accepted, Fraction and its copy within $worst" >&2
      return 0
    fi
    echo "$name: too noisy, Fraction and its copy $worst apart" >&2
  done
  return 1
}

tables=()
pids=()
index=0
for build in "${builds[@]}"; do
  name=${build%%:*}
  # At once, each build on a CPU of its own, and the first CPU left to the
  # rest of the machine.
  cpu=${cpus[0]:-}
  $at_once && cpu=${cpus[index + 1]}
  if $at_once; then
    run "$name" "$cpu" "$@" &
    pids+=($!)
  elif ! run "$name" "$cpu" "$@"; then
    echo "bench/matrix.sh: $name stayed too noisy; the page is left as it" \
      "was" >&2
    exit 1
  fi
  tables+=("build=$name" "build-matrix/$name/run.txt")
  index=$((index + 1))
done
for pid in "${pids[@]}"; do
  if ! wait "$pid"; then
    echo "bench/matrix.sh: a build stayed too noisy; the page is left as" \
      "it was" >&2
    exit 1
  fi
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

Made by \`$command\` at commit $commit on $(date -u '+%Y-%m-%d %H:%M UTC'), in $minutes min, on $(nproc) cores of ${cpu:-an unknown processor} ($system); $(version g++ --version); $(version clang++ --version); Google Benchmark $(package_version libbenchmark-dev), Boost $(package_version libboost-dev). The earlier library is commit $earlier_commit, built by bench/earlier.sh with its own CMake files and each build's compiler and type.

Each cell is a ratio of medians: \`Fraction\`'s time over the other's on the same 4096 pairs of operands, the worst of the four builds, with the build it came from (g2 and g3 for g++ at -O2 and -O3, c2 and c3 for clang++); lower is faster, and below 1.00 \`Fraction\` is the faster. A cell over its bound carries a **!**: \`gcd\` at most 0.70 of \`std::gcd\` on random pairs and 1.10 of the binary loop on every kind; each operation at most 1.10 of the floor on independent pairs and 1.15 in chains (floor-48 on the sets that wrap), 0.90 of boost and 1.00 of the earlier library; \`<\` at most 0.50 of boost's and \`==\` at most 1.50; a compound assignment at most 1.00 of its operator and an assignment; \`Fraction\` and its second copy within 1.10 of each other, or the run does not count. A dash is a cell without that contender: boost::rational is left out wherever its \`int32_t\` arithmetic would overflow on one of the pairs, which is undefined.

The floor is the least work any type with \`Fraction\`'s results must do: the schoolbook formula in 64 bits, wrapped to 32 bits as \`Fraction\` wraps, and one reduction by the library's gcd. floor-48 is the same work into a value laid out as \`Fraction\` is (48 bytes with a \`std::string\`, where the floor's value has 8). The spread table is \`Fraction\` against a second run of itself in the same process: a ratio closer to 1.00 than that cannot be told from the run's own noise. "In order" rows visit the pairs in the same order on every pass, where the branch predictor learns what it can; "chained" rows feed each result into the next operation, \`x op= y\` along 8 right operands as a running sum or product is written, so that each operation waits for the one before; the others visit independent pairs in a new order each pass. The operand sets are made by the benchmark from fixed seeds: random parts of each size, schoolbook values, harmonic sums H_k = 1 + 1/2 + ... + 1/k beside 1/m (exact, or from the first that no longer fits 32 bits on, as the type holds them), neighbouring convergents of the continued fractions of random reals, and products of the primes from 2 to 13.
PAGE
  awk '
    FNR == 1 { table = "" }
    /^gcd over/ { table = "gcd"; skip = 1; next }
    /^Fraction over floor-48/ { table = "layout"; skip = 1; next }
    /^Fraction against a second run/ { table = "spread"; skip = 1; next }
    /^Fraction over/ { table = "arithmetic"; skip = 2; next }
    /^Fraction.s comparisons/ { table = "comparison"; skip = 1; next }
    /^Fraction.s compound/ { table = "compound"; skip = 1; next }
    /^Fraction.s allocations/ {
      counted = 1
      if ($NF + 0 > allocated) allocated = $NF + 0
      table = ""
      next
    }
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
      if (table == "gcd") return i == 1 ? (name == "random" ? 0.70 : 0) : 1.10
      if (table == "comparison") return i == 1 ? 0.50 : 1.50
      if (table == "compound") return 1.00
      if (table == "spread") return 1.10
      if (table == "layout") return 0
      if ((i - 1) % 3 == 1) return 0.90
      if ((i - 1) % 3 == 2) return 1.00
      return name ~ /, chained$/ ? 1.15 : 1.10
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
      # The cells over their bound of the floor that floor-48, the same
      # work in the 48 bytes of a Fraction, does not account for.
      over_floor = 0
      over_layout = 0
      for (r = 1; r <= rows; ++r) {
        split(order[r], parts, SUBSEP)
        if (parts[1] != "arithmetic") continue
        for (op = 1; op <= 4; ++op) {
          i = (op - 1) * 3 + 1
          limit = bound("arithmetic", parts[2], i)
          if (!((order[r], i) in worst) || worst[order[r], i] + 0 <= limit) continue
          ++over_floor
          layout = "layout" SUBSEP parts[2]
          if ((layout, op) in worst && worst[layout, op] + 0 > limit) ++over_layout
        }
      }
      printf " Of the %d arithmetic cells over their bound of the floor, %d are also over it against floor-48.", over_floor, over_layout
      if (counted) printf " Allocations per operation, the most of any of Fraction'"'"'s benchmarks in any build: %g.", allocated
      printf "\n"

    }
  ' earlier="$earlier_commit" "${tables[@]}"
  cat <<'PAGE'

Debian's Google Benchmark says "\*\*\*WARNING\*\*\* Library was built as DEBUG. Timings may be affected." at the start of every run: the package builds the benchmark library itself without `NDEBUG`, which slows its bookkeeping between passes, not the code it times; both sides of each ratio pay it alike. CONTRIBUTING.md describes the method, one build of the benchmark alone, and the flags that select benchmarks and output formats.
PAGE
} >"$page"
echo "bench/matrix.sh: wrote $page" >&2
