#!/usr/bin/env bash
# A local sweep of two values over three seeds makes the very runs made one by one by hand; its
# tables gather them; the Slurm script and the ssh command it prints are valid shell, and one
# array task of the Slurm script makes its run.
set -euo pipefail
batch=$(realpath "$1")
sweep=$(realpath "$2")
example=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The program given, whichever folder the build is in.
export ORNAVEL_BATCH=$batch

fail() { echo "FAIL: $*" >&2; exit 1; }

common="--map $example/meadow.mmap --preferences $example/birds.mbpr --add Evo=20 --add Imprint=20 --steps 4"
cat > sweep.txt <<DESCRIPTION
# two young means, three seeds
seeds: 0-2
set Evo.youngMean: 2 3.5
run: $common
DESCRIPTION

"$sweep" local sweep.txt out 2 2> sweep.log || { cat sweep.log; fail "local sweep"; }

mkdir hand
combination=0
for value in 2 3.5; do
  for seed in 0 1 2; do
    name=$(printf 'c%03d-s%d' "$combination" "$seed")
    # shellcheck disable=SC2086
    "$batch" --seed "$seed" --set "Evo.youngMean=$value" $common \
      --summary "hand/$name.csv" --csv "hand/$name"
    diff -r "hand/$name" "out/runs/$name" > /dev/null || fail "statistics of $name differ"
    cmp -s "hand/$name.csv" "out/runs/$name.csv" || fail "summary of $name differs"
  done
  combination=$((combination + 1))
done
[ "$(ls out/runs/*.csv | wc -l)" -eq 6 ] || fail "not six runs"

# The gathered summary holds the six lines; the table of means has one line per value, and its
# mean of the Evo birds is the mean of the three runs made by hand.
[ "$(wc -l < out/summary.csv)" -eq 7 ] || fail "summary.csv is not a header and six lines"
[ "$(wc -l < out/means.csv)" -eq 3 ] || fail "means.csv is not a header and two lines"
column() { head -n 1 "$1" | tr ',' '\n' | grep -n -x "$2" | cut -d: -f1; }
evo=$(column hand/c000-s0.csv birds_Evo)
expected=$(for seed in 0 1 2; do tail -n 1 "hand/c001-s$seed.csv" | cut -d, -f"$evo"; done |
           awk '{ sum += $1 } END { printf "%.6g", sum / 3 }')
mean=$(column out/means.csv birds_Evo_mean)
actual=$(grep '^3.5,' out/means.csv | cut -d, -f"$mean")
[ "$actual" = "$expected" ] || fail "mean of birds_Evo for 3.5 is $actual, not $expected"

# The Slurm job array: valid shell, one task per run, and a task makes its run.
"$sweep" slurm sweep.txt cluster > job.sh
bash -n job.sh || fail "the Slurm script is no valid shell"
grep -q '^#SBATCH --array=1-6$' job.sh || fail "the Slurm script does not run six tasks"
SLURM_ARRAY_TASK_ID=4 bash job.sh
cmp -s hand/c001-s0.csv cluster/runs/c001-s0.csv || fail "array task 4 is not run c001-s0"
"$sweep" collect cluster 2> /dev/null
[ "$(wc -l < cluster/summary.csv)" -eq 2 ] || fail "collect after one task"

# The command over ssh hosts: valid shell naming the hosts.
"$sweep" ssh sweep.txt remote alpha,beta > ssh.sh
bash -n ssh.sh || fail "the ssh command is no valid shell"
grep -q -- "-S 'alpha,beta'" ssh.sh || fail "the ssh command does not name the hosts"
echo "sweep: all checks passed"
