#!/usr/bin/env bash
# The exit statuses and messages of ornavel-batch: 0 success, 1 an error, 2 a usage error.
# Usage: exit_status.sh ORNAVEL_BATCH EXAMPLE_FOLDER
set -uo pipefail
batch=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS STDERR-PATTERN ARGUMENTS...
expect() {
  local status=$1 pattern=$2
  shift 2
  local err
  err=$("$batch" "$@" 2>&1 >/dev/null)
  local actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -qE -- "$pattern" <<< "$err"; then
    echo "FAILED: ornavel-batch $* -> status $actual, stderr: $err" >&2
    failures=$((failures + 1))
  fi
}

expect 0 '^$' --help
expect 0 '^$' --seed 1 --definition "$example/meadow.mmcr" --steps 1
expect 2 "^ornavel-batch: unknown option '--speed'" --speed 3
expect 2 '^ornavel-batch: --definition and --map exclude each other' \
  --definition a.mmcr --map b.mmap
expect 2 "^ornavel-batch: bad number 'x' for --steps" --steps x
expect 2 "^ornavel-batch: bad number '1.5' for --seed" --seed 1.5
expect 2 '^ornavel-batch: --add needs STRATEGY=COUNT' --add Owl=3
expect 2 '^ornavel-batch: --csv needs a value' --csv
expect 1 '^ornavel-batch: Vyskytla se chyba během nahrávání mapy ze souboru .*missing.mmap' \
  --map "$work/missing.mmap"
expect 1 '^ornavel-batch: Error while loading General Map Parameters$' \
  --definition "$work/missing.mmcr"
expect 1 '^ornavel-batch: No map$' --save-map "$work/x.mmap"
touch "$work/file"
expect 1 "^ornavel-batch: Cannot create folder \"$work/file/rec\"" \
  --seed 1 --definition "$example/meadow.mmcr" --preferences "$example/birds.mbpr" \
  --add Evo=5 --record "$work/file/rec" --steps 1

exit $((failures > 0))
