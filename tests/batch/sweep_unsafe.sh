#!/usr/bin/env bash
# No shell reads a word of a sweep again: words holding shell syntax reach ornavel-batch as they
# stand, run locally, as Slurm array tasks and through ssh; the seeds are decimal; and what cannot
# pass, or would make a run list without end, is refused before anything is written.
set -euo pipefail
batch=$(realpath "$1")
sweep=$(realpath "$2")
example=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/sweep_support.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ORNAVEL_BATCH=$batch

# An ssh that runs its command here through a shell, the way sshd hands it to the login shell.
cat > fake-ssh <<'EOF'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
  case $1 in
    -[bcDEeFIiJLlmOopQRSWw]) shift 2 ;;
    -*) shift ;;
    *) break ;;
  esac
done
shift
[ "${1:-}" != -- ] || shift
exec sh -c "$*"
EOF
chmod +x fake-ssh
export PARALLEL_SSH=$work/fake-ssh

# Each of these would leave a file pwned* if a shell read it.
hostile='m$(touch${IFS}pwned1)`touch${IFS}pwned2`;touch${IFS}pwned3;>pwned4|touch${IFS}pwned5&*?{}{=1=}\'"'\""
outdir='out dir $(touch${IFS}pwned6) '"'x"
no_shell_ran() {
  local found
  found=$(find "$work" -name 'pwned*')
  [ -z "$found" ] || fail "$1: a shell read a word of the sweep: $found"
}

# sweep_way WAY DESCRIPTION OUTDIR: one sweep, to its tables; the Slurm script's tasks run one
# after another, the ssh command goes to two hosts.
sweep_way() {
  local way=$1 description=$2 out=$3 runs task
  case $way in
    local) timeout 60 "$sweep" local "$description" "$out" 2 ;;
    slurm)
      timeout 20 "$sweep" slurm "$description" "$out" > job.sh
      runs=$(wc -l < "$out/runs.txt")
      for ((task = 1; task <= runs; task++)); do
        SLURM_ARRAY_JOB_ID=7 SLURM_ARRAY_TASK_ID=$task timeout 20 bash job.sh || return
      done
      "$sweep" collect "$out"
      ;;
    ssh)
      timeout 20 "$sweep" ssh "$description" "$out" alpha,beta > ssh.sh
      timeout 60 bash ssh.sh
      ;;
  esac
}

# Program and folders with shell syntax in their names: every way makes the runs and the tables
# of the plain sweep.
describe plain.txt "$example"
timeout 60 "$sweep" local plain.txt plain 2 2> /dev/null || fail "the plain sweep"
mkdir "$hostile"
cp "$example/meadow.mmap" "$example/birds.mbpr" "$hostile/"
describe hostile.txt "$work/$hostile"
mkdir "bin $hostile"
ln -s "$batch" "bin $hostile/ornavel-batch"
for way in local slurm ssh; do
  ORNAVEL_BATCH="bin $hostile/ornavel-batch" sweep_way "$way" hostile.txt "$way $outdir" \
    2> "$way.log" || { cat "$way.log"; fail "$way sweep of hostile names"; }
  no_shell_ran "$way sweep of hostile names"
  same_tables plain "$way $outdir"
done

# Shell syntax as words of their own, in a set value and in the run line: the program refuses
# them as options or numbers, and nothing else reads them.
describe words.txt "$example" \
  '$(touch${IFS}pwned7) `touch${IFS}pwned8` ;touch${IFS}pwned9 >pwned10 |touch${IFS}pwned11'
sed -i 's/^set Evo.youngMean: 2 3.5$/set Evo.youngMean: 2$(touch${IFS}pwned12) 3.5/' words.txt
grep -q pwned12 words.txt || fail "the description of hostile words"
for way in local slurm ssh; do
  if sweep_way "$way" words.txt "words-$way" > /dev/null 2>&1; then
    fail "$way sweep of hostile words succeeded"
  fi
  no_shell_ran "$way sweep of hostile words"
done

# Descriptions that make a run list as written: "SEEDS|SET LINE|RUNS|FIRST WORDS OF THE FIRST RUN".
touch a.mmap b.mmap
while IFS='|' read -r seeds set runs first; do
  printf 'seeds: %s\n%s\nrun: --steps 1\n' "$seeds" "$set" > accepted.txt
  rm -rf accepted
  timeout 60 "$sweep" slurm accepted.txt accepted > /dev/null ||
    fail "seeds $seeds, $set: refused"
  [ "$(wc -l < accepted/runs.txt)" -eq "$runs" ] || fail "seeds $seeds, $set: not $runs runs"
  line=$(head -n 1 accepted/runs.txt | tr '\t' ' ')
  [[ $line == "$first "* ]] || fail "seeds $seeds, $set: the first run is $line"
done <<'CASES'
08-09||2|--seed 8 --steps 1
0-0|set Evo.youngMean: * 2|2|--seed 0 --set Evo.youngMean=* --steps 1
007-7|set Evo.youngMean: 1	2|2|--seed 7 --set Evo.youngMean=1 --steps 1
4294967295-4294967295||1|--seed 4294967295 --steps 1
0-99999||100000|--seed 0 --steps 1
CASES

# Refusals, in every way of running: "WAYS|DESCRIPTION (printf format)|OUTDIR|JOBS OR HOSTS|
# MESSAGE".
control_outdir=$'out\nlines'
while IFS='|' read -r ways text out extra message; do
  printf "$text\n" > refused.txt
  out=${out:-refused}
  [ "$out" != NEWLINE ] || out=$control_outdir
  for way in $ways; do
    arguments=("$way" refused.txt "$out")
    [ "$way" != ssh ] || arguments+=("${extra:-alpha,beta}")
    [ "$way" != local ] || [ -z "$extra" ] || arguments+=("$extra")
    status=0
    timeout 20 "$sweep" "${arguments[@]}" > /dev/null 2> refused.log || status=$?
    [ "$status" -eq 2 ] || fail "$way, $text: exit status $status, not 2"
    grep -q -- "$message" refused.log || fail "$way, $text: says $(cat refused.log)"
    [ ! -e "$out" ] || fail "$way, $text: wrote $out"
    no_shell_ran "$way, $text"
  done
done <<'CASES'
local slurm ssh|seeds: 0-99999999999|||a seed goes from 0 to 4294967295
local slurm ssh|seeds: 0-4294967296|||a seed goes from 0 to 4294967295
local slurm ssh|seeds: 0-100000|||more than 100000 runs
local slurm ssh|seeds: 0-1000\nset A: 1 2 3 4 5 6 7 8 9 10\nset B: 1 2 3 4 5 6 7 8 9 10|||more than 100000 runs
local slurm ssh|seeds: 3-1|||greater than the last
local slurm ssh|seeds: 1..3|||a range FIRST-LAST
local slurm ssh|seeds: 0-1\nset Evo.youngMean: 2,5 3|||comma or a quote
local slurm ssh|seeds: 0-1\nset Evo.youngMean: "2"|||comma or a quote
local slurm ssh|seeds: 0-1\nset Evo$(touch${IFS}pwned13): 2|||a set key is a name
local slurm ssh|seeds: 0-1\nset Evo.youngMean:|||lists no value
local slurm ssh|seeds: 0-1\nrun: --steps\0014|||line 2 .* control character
local slurm ssh|seeds: 0-1\nrun: --steps\0004|||line 2 .* control character
local slurm ssh|seeds: 0-1\nrun: --steps 4|NEWLINE||output folder has a control character
ssh|seeds: 0-1||alpha;touch${IFS}pwned14|not a list of ssh hosts
ssh|seeds: 0-1||..|not a list of ssh hosts
local|seeds: 0-1\nrun: --steps 4||0|JOBS is a number
CASES
echo "sweep: unsafe input: all checks passed"
