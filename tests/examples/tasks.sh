#!/usr/bin/env bash
# Each guided task's scenario works as the task window uses it: its map and preferences load, a
# short run from seed 0 with founders of the task's strategies keeps a population of every one of
# them, and the preferences do not switch recording on (a task must not write files by itself).
# Usage: tasks.sh ORNAVEL_BATCH
set -euo pipefail
batch=$(realpath "$1")
tasks=$(cd "$(dirname "$0")/../../data/tasks" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# task, then the strategies its window offers (file words and the size series' names)
while read -r task words; do
  prefs=$tasks/$task.mbpr
  if ! grep -q '^save=0;' "$prefs"; then
    fail "$task.mbpr switches recording on"
  fi
  adds=()
  for word in ${words//,/ }; do adds+=(--add "$word=20"); done
  if ! "$batch" --seed 0 --map "$tasks/$task.mmap" --preferences "$prefs" "${adds[@]}" \
       --steps 5 --csv "$work/$task" 2> "$work/$task.err"; then
    fail "$task: $(cat "$work/$task.err")"
    continue
  fi
  # Generation 5 must still have birds of every strategy the task offers.
  awk -F, -v task="$task" -v wanted="$words" '
    BEGIN { n = split(wanted, w, ","); names["Evo"] = "Evoluce"; names["Hatchery"] = "Filopatrie";
            names["Imprint"] = "Vtištění"; names["ImprintProb"] = "Před.vtištění" }
    NR == 1 { for (i = 2; i <= NF; i++) column[$i] = i; next }
    { last = $0 }
    END { split(last, v, ","); status = 0
          if (v[1] != 5) { print "FAILED: " task " stopped at generation " v[1] > "/dev/stderr"; exit 1 }
          for (i = 1; i <= n; i++)
            if (v[column[names[w[i]]]] + 0 <= 0) {
              print "FAILED: " task " has no " names[w[i]] " birds after 5 generations" > "/dev/stderr"
              status = 1 }
          exit status }' "$work/$task/sizes.csv" || failures=$((failures + 1))
done <<'TASKS'
task1 Imprint
task2 Evo,Hatchery,Imprint,ImprintProb
task3 Evo,Imprint,ImprintProb
TASKS
echo "3 task scenarios run, $failures failures"
exit $((failures > 0))
