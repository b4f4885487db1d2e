#!/usr/bin/env bash
# The sweep finds ornavel-batch as ORNAVEL_BATCH, else in the build tree beside the script, else
# on PATH; the Slurm script and the ssh command name that program by an absolute path; when there
# is none, the sweep says so before it writes anything.
set -euo pipefail
batch=$(realpath "$1")
sweep=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/sweep_support.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A copy of the script with nothing beside it, and a PATH of the tools it needs and no more.
mkdir -p tree/scripts tools chosen installed built/batch
cp "$sweep" tree/scripts/sweep
for tool in bash env dirname basename realpath grep sed awk cat mkdir ls wc head tail; do
  ln -s "$(command -v "$tool")" "tools/$tool"
done
ln -s "$batch" chosen/ornavel-batch
ln -s "$batch" installed/ornavel-batch
ln -s "$batch" built/batch/ornavel-batch
describe sweep.txt /nowhere

# "ORNAVEL_BATCH|BUILD TREE BESIDE|PATH BEFORE THE TOOLS|PROGRAM NAMED (empty: refused)|MESSAGE"
while IFS='|' read -r variable beside path expected message; do
  rm -rf tree/build out
  [ -z "$beside" ] || ln -s "$work/built" tree/build
  for way in slurm ssh; do
    arguments=("$way" sweep.txt out)
    [ "$way" != ssh ] || arguments+=("alpha,beta")
    status=0
    ORNAVEL_BATCH=$variable PATH="${path:+$work/$path:}$work/tools" \
      tree/scripts/sweep "${arguments[@]}" > printed 2> said || status=$?
    case=" $way, ORNAVEL_BATCH=$variable, beside=$beside, PATH=$path"
    if [ -z "$expected" ]; then
      [ "$status" -eq 2 ] || fail "$case: exit status $status, not 2"
      grep -q -- "$message" said || fail "$case: says $(cat said)"
      [ ! -e out ] || fail "$case: wrote out"
      continue
    fi
    [ "$status" -eq 0 ] || fail "$case: $(cat said)"
    expected_path=$work/$expected
    if [ "$way" = slurm ]; then
      named=$(sed -n "s/^batch='\(.*\)'$/\1/p" printed)
    else
      named=$(grep -o -- "::: '[^']*' ::::" printed | sed "s/^::: '\(.*\)' ::::$/\1/")
    fi
    [ "$named" = "$expected_path" ] || fail "$case: names '$named', not $expected_path"
    [ -x "$named" ] || fail "$case: $named is no program"
    rm -rf out
  done
done <<'CASES'
chosen/ornavel-batch|beside|installed|chosen/ornavel-batch|
|beside|installed|tree/build/batch/ornavel-batch|
||installed|installed/ornavel-batch|
missing/ornavel-batch|beside|installed||ORNAVEL_BATCH names no program
chosen|beside|installed||ORNAVEL_BATCH names no program
||||no ornavel-batch: set ORNAVEL_BATCH
CASES
echo "sweep: program lookup: all checks passed"
