#!/usr/bin/env bash
# Builds the library of an earlier commit for the benchmark to time beside
# today's: checks REV out into FOLDER/source with git worktree (once; a
# later call reuses it), builds its library in FOLDER/build-NAME with that
# commit's own CMake files and the given options (a compiler in CXX, a
# build type), and prints, a line each, the options that give it to this
# commit's benchmark build.
# Usage: bash bench/earlier.sh REV FOLDER NAME [cmake options...]
# Remove the checkout with: git worktree remove --force FOLDER/source
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 3 ]; then
  echo "usage: bash bench/earlier.sh REV FOLDER NAME [cmake options...]" >&2
  exit 2
fi
rev=$1 folder=$2 name=$3
shift 3
if ! commit=$(git rev-parse --verify --quiet "$rev^{commit}"); then
  echo "bench/earlier.sh: no commit $rev in this clone" >&2
  exit 1
fi
short=$(git rev-parse --short=7 "$commit")
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
source=$folder/source
if [ ! -e "$source/.git" ] ||
  [ "$(git -C "$source" rev-parse HEAD 2>/dev/null)" != "$commit" ]; then
  git worktree remove --force "$source" 2>/dev/null || rm -rf "$source"
  git worktree prune
  git worktree add --quiet --detach "$source" "$commit"
fi
# Only the library: the program, tests, benchmark and install rules are
# turned off by the names every commit has given them.
build=$folder/build-$name
cmake -S "$source" -B "$build" -DFRACTION_PROGRAM=OFF -DFRACTION_TESTS=OFF \
  -DFRACTION_BENCH=OFF -DFRACTION_INSTALL=OFF -DFRACTION_FUZZERS=OFF \
  -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log"
cmake --build "$build" -j --target fraction >>"$build.log"
library=$(find "$build" -name libfraction.a -print -quit)
if [ -z "$library" ]; then
  echo "bench/earlier.sh: $short built no libfraction.a (see $build.log)" >&2
  exit 1
fi
printf '%s\n' "-DFRACTION_BENCH_EARLIER=$source" \
  "-DFRACTION_BENCH_EARLIER_LIBRARY=$library" \
  "-DFRACTION_BENCH_EARLIER_COMMIT=$short"
