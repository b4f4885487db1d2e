#!/usr/bin/env bash
# Fuzzes the readers of the core for as long as asked: builds the libFuzzer harnesses with clang
# into build-fuzz/ and runs each one in turn. The corpus each harness grows stays in
# build-fuzz/fuzz/corpus/<target>/ for the next run; an input that crashes or hangs a harness is
# written to build-fuzz/fuzz/artifacts/. Once its fault is mended, copy it into
# fuzz/regressions/<target>/, where every build's core tests read it again.
# Usage: fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default: 60 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift

scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORNAVEL_FUZZ=ON > /dev/null
cmake --build build-fuzz

fuzz=build-fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for harness in "$fuzz"/fuzz_*; do targets+=("${harness##*/fuzz_}"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no harnesses were built (is clang with libFuzzer installed?)" >&2
  exit 1
fi

failed=()
for target in "${targets[@]}"; do
  corpora=("$fuzz/corpus/$target" "$fuzz/seeds/$target")
  [ -d "fuzz/regressions/$target" ] && corpora+=("fuzz/regressions/$target")
  mkdir -p "${corpora[0]}" "$fuzz/artifacts"
  echo "== $target: $seconds s" >&2
  if ! "$fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$fuzz/artifacts/$target-" \
      "${corpora[@]}"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; the inputs are in $fuzz/artifacts/" >&2
  exit 1
fi
