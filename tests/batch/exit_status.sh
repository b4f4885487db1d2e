#!/usr/bin/env bash
# The exit statuses and messages of ornavel-batch: 0 success, 1 an error, 2 a usage error. Every
# run must end within seconds, and a failed run must leave nothing behind.
# Usage: exit_status.sh ORNAVEL_BATCH EXAMPLE_FOLDER [SANITIZED]
#   SANITIZED   1 when the runner is built with the sanitizers (no memory limit can be set then)
set -uo pipefail
batch=$(realpath "$1")
example=$(realpath "$2")
sanitized=${3:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
in=$work/in
mkdir "$in"
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# expect STATUS STDERR-PATTERN ARGUMENTS...: runs in an empty folder of its own, which a failed
# run must leave empty.
expect() {
  local status=$1 pattern=$2
  shift 2
  local run
  run=$(mktemp -d "$work/run.XXXX")
  local err
  err=$(cd "$run" && timeout 20 "$batch" "$@" 2>&1 >/dev/null)
  local actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -qE -- "$pattern" <<< "$err"; then
    fail "ornavel-batch $* -> status $actual, stderr: $err"
  elif [ "$status" -ne 0 ] && [ -n "$(ls -A "$run")" ]; then
    fail "ornavel-batch $* left files behind: $(ls -A "$run")"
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
  --map "$in/missing.mmap"
expect 1 '^ornavel-batch: Error while loading General Map Parameters$' \
  --definition "$in/missing.mmcr"
expect 1 '^ornavel-batch: No map$' --save-map x.mmap
touch "$in/file"
expect 1 "^ornavel-batch: Cannot create folder \"$in/file/rec\"" \
  --seed 1 --definition "$example/meadow.mmcr" --preferences "$example/birds.mbpr" \
  --add Evo=5 --record "$in/file/rec" --steps 1

# Sizes no map may have, before anything is allocated for them.
printf 'general parameters\r\nNumberOfSigns=5; MapSizeX=100000; MapSizeY=100000; MaxNestCnt=500; ScriptFileName=script.mmcs; SignsFileName=signs.mmsv; FitnessFileName=fitness.mmfm; LandscapesFileName=landscapes.mmlt; \r\n' \
  > "$in/huge.mmcr"
expect 1 '^ornavel-batch: Error while loading General Map Parameters$' --definition "$in/huge.mmcr"
printf '\377\377\377\177\0\0\0\0\0\0\0\0\0\0\0\0' > "$in/wide.mmap"
expect 1 '^ornavel-batch: Vyskytla se chyba během nahrávání mapy ze souboru .*wide.mmap$' \
  --map "$in/wide.mmap"

# Anything but a regular file is refused at once.
mkfifo "$in/pipe"
expect 1 '^ornavel-batch: Error occured while loading parameters$' \
  --definition "$example/meadow.mmcr" --preferences "$in/pipe"
expect 1 '^ornavel-batch: Error occured while loading parameters$' \
  --definition "$example/meadow.mmcr" --preferences /dev/zero
expect 1 '^ornavel-batch: Error while loading General Map Parameters$' --definition /dev/zero

# A capacity of two thousand million signs costs every bird only the signs it remembers.
sed 's/maxSigns=2/maxSigns=2000000000/' "$example/birds.mbpr" > "$in/huge-memory.mbpr"
expect 0 '^$' --seed 3 --definition "$example/meadow.mmcr" --preferences "$in/huge-memory.mbpr" \
  --add Evo=40 --add Imprint=40 --add ImprintProb=40 --steps 3

# A recording folder: names the preferences file cannot hold, and another run's recording.
expect 1 '^ornavel-batch: Cannot record into "out/my run": its name goes into' \
  --seed 1 --definition "$example/meadow.mmcr" --preferences "$example/birds.mbpr" \
  --add Evo=5 --record "out/my run" --steps 1
recorded=(--seed 1 --definition "$example/meadow.mmcr" --preferences "$example/birds.mbpr"
  --add Evo=5 --record "$in/rec" --steps 2)
expect 0 '^$' "${recorded[@]}"
before=$(ls -l --time-style=full-iso "$in/rec")
expect 1 "^ornavel-batch: The folder \"$in/rec\" already holds a recorded simulation \(OV1\)" \
  "${recorded[@]}"
[ "$(ls -l --time-style=full-iso "$in/rec")" = "$before" ] || fail "the earlier recording changed"

# A replay of nothing is no success.
expect 1 "^ornavel-batch: Cannot replay \"$in/missing\": no such folder$" --replay "$in/missing"
expect 1 "^ornavel-batch: Cannot replay \"$in/file\": not a folder$" --replay "$in/file"

# A file size limit, as a full disk, part-way through a summary line: the piece is taken back.
summary=$in/summary.csv
(cd "$work" && timeout 20 "$batch" --seed 1 --definition "$example/meadow.mmcr" \
  --summary "$summary") || fail "a first summary line"
header=$(head -n 1 "$summary")
# Header and a filler line of 1014 bytes: 10 bytes below the limit of one block of 1024.
{
  echo "$header"
  printf '%*s\n' $((1012 - ${#header})) '' | tr ' ' x
} > "$summary"
cp "$summary" "$work/summary.before"
err=$( (ulimit -f 1 && timeout 20 "$batch" --seed 1 --definition "$example/meadow.mmcr" \
  --summary "$summary") 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ] || ! grep -qE '^ornavel-batch: Cannot append to the summary' <<< "$err"; then
  fail "a summary beyond the file size limit -> status $status, stderr: $err"
fi
cmp -s "$summary" "$work/summary.before" || fail "a torn summary line was left"

# Running out of memory is told in words (the sanitizers cannot run under a memory limit).
if [ "$sanitized" != 1 ]; then
  cp "$example"/*.mmsv "$example"/*.mmlt "$example"/*.mmfm "$example"/*.mmcs "$in/"
  sed -e 's/MapSizeX=[0-9]*/MapSizeX=4096/' -e 's/MapSizeY=[0-9]*/MapSizeY=4096/' \
    "$example/meadow.mmcr" > "$in/large.mmcr"
  err=$( (ulimit -v 200000 && timeout 20 "$batch" --definition "$in/large.mmcr") 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qE '^ornavel-batch: not enough memory' <<< "$err"; then
    fail "a map beyond the memory -> status $status, stderr: $err"
  fi
fi

exit $((failures > 0))
