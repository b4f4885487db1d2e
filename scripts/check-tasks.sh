#!/usr/bin/env bash
# Checks, by running them, the claims on which the lessons of the three guided tasks rest: every
# task scenario (data/tasks/taskN.mmap and taskN.mbpr) is run with ornavel-batch as a student
# would run it in the task window (founders added once, then 100 generations), over several
# seeds, and each claim is judged by a numeric criterion on the CSV statistics. Seed 0 must
# satisfy every claim, because every task window starts from seed 0; over all seeds a claim must
# hold as often as its row says. Prints a summary table; exits 1 when a claim falls short.
# A parameter a student changes in the window (young mean, mutation probability) is changed in a
# temporary copy of the task's preferences.
# Usage: check-tasks.sh ORNAVEL_BATCH [SEEDS]
#   ORNAVEL_BATCH   the runner, e.g. build/batch/ornavel-batch
#   SEEDS           number of seeds, 0 .. SEEDS-1; default 20 (at least 1)
# The claim functions and their helpers are called indirectly, through check_claim.
# shellcheck disable=SC2317
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: check-tasks.sh ORNAVEL_BATCH [SEEDS]" >&2
  exit 2
fi
batch=$(realpath "$1")
seeds=${2:-20}
if ! [[ $seeds =~ ^[1-9][0-9]*$ ]]; then
  echo "check-tasks: SEEDS must be a positive integer" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
tasks=$root/data/tasks
generations=100
founders=30

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---------------------------------------------------------------------------------------------
# Running scenarios

# with_pref IN OUT SECTION KEY VALUE [SECTION KEY VALUE ...]: a copy of a preferences file with
# the given keys of the given sections changed.
with_pref() {
  local in=$1 out=$2
  shift 2
  cp "$in" "$out"
  while [ $# -ge 3 ]; do
    awk -v section="$1" -v key="$2" -v value="$3" '
      { line = $0; sub(/\r$/, "", line) }
      previous == section { sub(key "=[^;]*;", key "=" value ";") }
      { previous = line; print }' "$out" > "$out.tmp"
    mv "$out.tmp" "$out"
    shift 3
  done
}

# run OUT MAP PREFS SEED STRATEGY=COUNT...: one run from the given seed, CSV files into OUT.
run() {
  local out=$1 map=$2 prefs=$3 seed=$4
  shift 4
  local adds=() add
  for add in "$@"; do adds+=(--add "$add"); done
  "$batch" --seed "$seed" --map "$map" --preferences "$prefs" "${adds[@]}" \
    --steps "$generations" --csv "$out"
}

# seconds_since START: wall-clock seconds since START (from date +%s.%N), two decimals.
seconds_since() {
  awk -v start="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.2f", now - start }'
}

# patch_count MAP: the number of patches of a map file, which is the task's nest limit.
patch_count() {
  od -An -t d4 -N 8 "$1" | awk '{ print $1 * $2 }'
}

# ---------------------------------------------------------------------------------------------
# Reading the statistics. Size and fitness series are named as in the graphs ("Vtištění", ...);
# a preference series is named "s: " followed by the remembered signs, and a memory pattern is an
# awk regular expression matched against that list of signs with single blanks ("les vlhko").

# value CSV SERIES GENERATION: the series' value at the generation, 0 after the last one.
value() {
  awk -F, -v name="$2" -v g="$3" '
    NR == 1 { for (i = 2; i <= NF; i++) if ($i == name) c = i; next }
    $1 == g && c { v = $c }
    END { print v + 0 }' "$1"
}

# first_reaching CSV SERIES THRESHOLD: the first generation whose value is at least the
# threshold, or -1 when none is.
first_reaching() {
  awk -F, -v name="$2" -v t="$3" '
    NR == 1 { for (i = 2; i <= NF; i++) if ($i == name) c = i; next }
    c && first == "" && $c + 0 >= t { first = $1 }
    END { print (first == "" ? -1 : first) }' "$1"
}

# shares CSV PATTERN: per generation, "generation share" of the birds in a preference archive
# whose remembered signs match the pattern (0 when the strategy has no birds).
shares() {
  [ -f "$1" ] || return 0
  awk -F, -v pattern="$2" '
    NR == 1 { for (i = 2; i <= NF; i++) { s = $i; sub(/^s:/, "", s); gsub(/^ +| +$/, "", s)
                                           gsub(/ +/, " ", s); match_[i] = (s ~ pattern) }
              next }
    { total = 0; hit = 0
      for (i = 2; i <= NF; i++) { total += $i; if (match_[i]) hit += $i }
      printf "%d %.6f\n", $1, (total > 0 ? hit / total : 0) }' "$1"
}

# share_at CSV PATTERN GENERATION
share_at() {
  shares "$1" "$2" | awk -v g="$3" '$1 == g { v = $2 } END { print v + 0 }'
}

# max_share CSV PATTERN FROM TO: the largest share in the generations FROM .. TO.
max_share() {
  shares "$1" "$2" | awk -v a="$3" -v b="$4" '$1 >= a && $1 <= b && $2 > m { m = $2 } END { print m + 0 }'
}

# first_share CSV PATTERN THRESHOLD: the first generation whose share is at least the
# threshold, or -1.
first_share() {
  shares "$1" "$2" | awk -v t="$3" 'first == "" && $2 >= t { first = $1 }
                                    END { print (first == "" ? -1 : first) }'
}

# is TEXT-EXPRESSION: awk evaluates a numeric condition; status 0 when it holds.
is() {
  awk "BEGIN { exit !($*) }"
}

# ---------------------------------------------------------------------------------------------
# Claims. check_claim TASK ID REQUIRED CRITERION FUNCTION evaluates FUNCTION SEED for every seed
# (status 0: the claim holds for that seed) and adds a row to the summary. REQUIRED is "all" or
# a percentage of the seeds.

summary=$work/summary
shortfalls=0

check_claim() {
  local task=$1 id=$2 required=$3 criterion=$4 function=$5 seed held=0 seed0=no needed
  for ((seed = 0; seed < seeds; seed++)); do
    if "$function" "$seed"; then
      held=$((held + 1))
      [ "$seed" -eq 0 ] && seed0=yes
    fi
  done
  if [ "$required" = all ]; then
    needed=$seeds
  else
    needed=$(( (seeds * required + 99) / 100 ))
  fi
  local verdict=ok
  if [ "$held" -lt "$needed" ] || [ "$seed0" = no ]; then
    verdict=FAILED
    shortfalls=$((shortfalls + 1))
  fi
  printf '| %s | %s | %s | 0-%d | %d/%d (need %d) | %s | %s |\n' "$task" "$id" "$criterion" \
    $((seeds - 1)) "$held" "$seeds" "$needed" "$seed0" "$verdict" >> "$summary"
}

timings=$work/timings

# ---------------------------------------------------------------------------------------------
# Task 1: Imprint alone on forest (good), meadow (middling) and wetland (poor).

map1=$tasks/task1.mmap
limit1=$(patch_count "$map1")
with_pref "$tasks/task1.mbpr" "$work/t1-low.mbpr" ImprintBirdParameters youngMean 1
with_pref "$tasks/task1.mbpr" "$work/t1-high.mbpr" ImprintBirdParameters youngMean 3
for ((seed = 0; seed < seeds; seed++)); do
  start=$(date +%s.%N)
  run "$work/t1-$seed" "$map1" "$tasks/task1.mbpr" "$seed" "Imprint=$founders"
  [ "$seed" -eq 0 ] && echo "task 1: $(seconds_since "$start") s" >> "$timings"
  run "$work/t1-low-$seed" "$map1" "$work/t1-low.mbpr" "$seed" "Imprint=$founders"
  run "$work/t1-high-$seed" "$map1" "$work/t1-high.mbpr" "$seed" "Imprint=$founders"
done

t1_fills() {
  local g
  g=$(first_reaching "$work/t1-$1/sizes.csv" Vtištění "$(awk -v l="$limit1" 'BEGIN { print 0.95 * l }')")
  [ "$g" -ge 0 ] && [ "$g" -le 40 ]
}
t1_follows() {
  is "$(max_share "$work/t1-$1/imprint.csv" '(^| )les( |$)' 1 15) >= 0.5"
}
t1_low_stays_in_forest() {
  [ "$(first_reaching "$work/t1-low-$1/sizes.csv" Vtištění $((limit1 / 2)))" -lt 0 ] &&
    is "$(share_at "$work/t1-low-$1/imprint.csv" '(^| )les( |$)' "$generations") >= 0.9"
}
t1_high_grows_faster() {
  local base high
  base=$(first_reaching "$work/t1-$1/sizes.csv" Vtištění $((limit1 / 2)))
  high=$(first_reaching "$work/t1-high-$1/sizes.csv" Vtištění $((limit1 / 2)))
  [ "$base" -ge 0 ] && [ "$high" -ge 0 ] && [ $((base - high)) -ge 5 ]
}
check_claim 1 grows 75 "youngMean 1.5, $founders Imprint: the population reaches 95 % of the nest limit ($limit1) by generation 40" t1_fills
check_claim 1 follows 75 "youngMean 1.5: the share of Imprint birds remembering les (29 % of the patches) peaks at 0.5 or more in generations 1-15" t1_follows
check_claim 1 youngMean-1 75 "youngMean 1 instead of 1.5: never half the nest limit in $generations generations, and at generation $generations at least 90 % remember les" t1_low_stays_in_forest
check_claim 1 youngMean-3 75 "youngMean 3 instead of 1.5: half the nest limit at least 5 generations earlier" t1_high_grows_faster

# ---------------------------------------------------------------------------------------------
# Task 2: all four strategies from equal founders; les+vlhko and louka+sucho are good, the other
# two pairs poor, so a single sign predicts nothing.

map2=$tasks/task2.mmap
good_pairs='^(louka sucho|les vlhko)$'
for ((seed = 0; seed < seeds; seed++)); do
  start=$(date +%s.%N)
  run "$work/t2-$seed" "$map2" "$tasks/task2.mbpr" "$seed" "Evo=$founders" "Hatchery=$founders" \
    "Imprint=$founders" "ImprintProb=$founders"
  [ "$seed" -eq 0 ] && echo "task 2: $(seconds_since "$start") s" >> "$timings"
done

t2_sign_users_win() {
  local sizes=$work/t2-$1/sizes.csv g=$generations
  is "$(value "$sizes" Vtištění "$g") + $(value "$sizes" Před.vtištění "$g") > $(value "$sizes" Evoluce "$g") + $(value "$sizes" Filopatrie "$g")"
}
t2_fitness_shows_why() {
  local fitness=$work/t2-$1/fitness.csv imprint
  imprint=$(value "$fitness" Vtištění 10)
  is "$imprint >= 80 && $imprint >= $(value "$fitness" Evoluce 10) + 20 && $imprint >= $(value "$fitness" Filopatrie 10) + 20"
}
t2_preferences_show_why() {
  is "$(share_at "$work/t2-$1/imprint.csv" "$good_pairs" 10) >= 0.9 && $(share_at "$work/t2-$1/evo.csv" "$good_pairs" 10) < 1 / 3"
}
check_claim 2 sign-users-win 75 "$founders founders each: Vtištění + Před.vtištění outnumber Evoluce + Filopatrie at generation $generations" t2_sign_users_win
check_claim 2 fitness-graph 75 "at generation 10 the mean fitness of Vtištění is at least 80 and at least 20 above Evoluce and Filopatrie" t2_fitness_shows_why
check_claim 2 preference-graphs 75 "at generation 10 at least 90 % of Imprint birds remember a good pair (louka sucho, les vlhko), fewer than a third of Evo birds do" t2_preferences_show_why

# ---------------------------------------------------------------------------------------------
# Task 3: one sign (keř) marks the good sites; Evo and ImprintProb must find it by mutation.
# Each strategy is run alone, with the mutation probability of both set to 0, 0.05 and 0.2.

map3=$tasks/task3.mmap
for mutation in 0 0.05 0.2; do
  with_pref "$tasks/task3.mbpr" "$work/t3-$mutation.mbpr" EvoBirdParameters mutation "$mutation" \
    ImprintProbBirdParameters mutation "$mutation"
done
for ((seed = 0; seed < seeds; seed++)); do
  for strategy in Evo ImprintProb; do
    for mutation in 0 0.05 0.2; do
      start=$(date +%s.%N)
      run "$work/t3-$strategy-$mutation-$seed" "$map3" "$work/t3-$mutation.mbpr" "$seed" \
        "$strategy=$founders"
      if [ "$seed" -eq 0 ] && [ "$mutation" = 0.05 ]; then
        echo "task 3 ($strategy alone): $(seconds_since "$start") s" >> "$timings"
      fi
    done
  done
done

shrub='(^| )keř( |$)'
t3_no_mutation_no_learning() {
  local strategy archive
  for strategy in Evo ImprintProb; do
    archive=$([ "$strategy" = Evo ] && echo evo.csv || echo imprintprob.csv)
    is "$(max_share "$work/t3-$strategy-0-$1/$archive" "$shrub" 0 "$generations") == 0" || return 1
  done
}
# faster_with_more_mutation STRATEGY ARCHIVE SEED: 0.05 reaches a 50 % share of keř within the
# run, and 0.2 reaches it earlier.
faster_with_more_mutation() {
  local slow fast
  slow=$(first_share "$work/t3-$1-0.05-$3/$2" "$shrub" 0.5)
  fast=$(first_share "$work/t3-$1-0.2-$3/$2" "$shrub" 0.5)
  [ "$slow" -ge 0 ] && [ "$fast" -ge 0 ] && [ "$fast" -lt "$slow" ]
}
t3_evo_speed() { faster_with_more_mutation Evo evo.csv "$1"; }
t3_imprintprob_speed() { faster_with_more_mutation ImprintProb imprintprob.csv "$1"; }
# fitter_with_less_mutation STRATEGY SERIES SEED: at the end the mean fitness is higher with 0.05
# than with 0.2 (frequent mutation keeps spoiling the preference it found).
fitter_with_less_mutation() {
  is "$(value "$work/t3-$1-0.05-$3/fitness.csv" "$2" "$generations") > $(value "$work/t3-$1-0.2-$3/fitness.csv" "$2" "$generations")"
}
t3_evo_precision() { fitter_with_less_mutation Evo Evoluce "$1"; }
t3_imprintprob_precision() { fitter_with_less_mutation ImprintProb Před.vtištění "$1"; }
check_claim 3 mutation-0 all "each strategy alone, $founders founders, mutation 0: no Evo or ImprintProb bird ever remembers keř" t3_no_mutation_no_learning
check_claim 3 evo-speed 75 "Evo alone: a 50 % share remembering keř is reached with mutation 0.05, and earlier with 0.2" t3_evo_speed
check_claim 3 imprintprob-speed 75 "ImprintProb alone: a 50 % share remembering keř is reached with mutation 0.05, and earlier with 0.2" t3_imprintprob_speed
check_claim 3 evo-precision 75 "Evo alone: mean fitness at generation $generations higher with mutation 0.05 than with 0.2" t3_evo_precision
check_claim 3 imprintprob-precision 75 "ImprintProb alone: mean fitness at generation $generations higher with mutation 0.05 than with 0.2" t3_imprintprob_precision

# ---------------------------------------------------------------------------------------------
echo "| task | claim | criterion | seeds | held | seed 0 | verdict |"
echo "|---|---|---|---|---|---|---|"
cat "$summary"
echo
echo "One run of $generations generations from seed 0 (wall clock):"
sed 's/^/  /' "$timings"
exit $((shortfalls > 0))
