#!/usr/bin/env bash
# The Slurm job array that the sweep prints, submitted to a real one-node Slurm cluster started
# here (munge and Slurm's daemons in a scratch folder, on private ports, with nothing of the
# system's configuration used), makes the very tables of the same sweep run locally.
# Exit status 77: skipped, as the daemons need root.
set -euo pipefail
batch=$(realpath "$1")
sweep=$(realpath "$2")
example=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/sweep_support.sh"

[ "$(id -u)" -eq 0 ] || { echo "SKIP: Slurm's daemons run as root, and this user is not"; exit 77; }
for program in munged slurmctld slurmd sbatch sinfo squeue scontrol scancel; do
  command -v "$program" > /dev/null || PATH=$PATH:/usr/sbin:/sbin
  command -v "$program" > /dev/null || fail "$program is missing (scripts/setup.sh installs it)"
done

work=$(mktemp -d)
job=""
stop() {
  local status=$?
  set +e
  [ -z "$job" ] || timeout 10 scancel "$job" 2> /dev/null
  stop_pid_file "$work/slurmd.pid"
  stop_pid_file "$work/slurmctld.pid"
  stop_pid_file "$work/munged.pid"
  if [ "$status" -ne 0 ]; then
    for log in munged slurmctld slurmd; do
      echo "--- $log.log" >&2
      tail -n 20 "$work/$log.log" >&2 2> /dev/null
    done
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM
cd "$work"
export ORNAVEL_BATCH=$batch

# munge with its own key, socket and files.
mkdir -m 700 munge
head -c 1024 /dev/urandom > munge/munge.key
chmod 600 munge/munge.key
munged --force --key-file="$work/munge/munge.key" --socket="$work/munge/socket" \
  --pid-file="$work/munged.pid" --log-file="$work/munged.log" --seed-file="$work/munge/seed"
wait_for 20 "munged starts" test -S "$work/munge/socket"

# A one-node cluster on localhost; should a port be taken meanwhile, the controller does not
# come up and the test fails saying so in its log.
mkdir state spool
: > plugstack.conf
export SLURM_CONF=$work/slurm.conf
controller_port=$(free_port)
node_port=$(free_port)
while [ "$node_port" = "$controller_port" ]; do node_port=$(free_port); done
cat > slurm.conf <<EOF
ClusterName=ornavel-sweep
SlurmctldHost=localhost
SlurmctldPort=$controller_port
SlurmdPort=$node_port
AuthType=auth/munge
AuthInfo=socket=$work/munge/socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
PlugStackConfig=$work/plugstack.conf
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=sweep Nodes=localhost Default=YES MaxTime=INFINITE State=UP
EOF
slurmctld -f "$SLURM_CONF"
slurmd -f "$SLURM_CONF" -N localhost
node_idle() { [ "$(timeout 10 sinfo -h -N -o %t 2> /dev/null)" = idle ]; }
wait_for 60 "the Slurm node becomes idle" node_idle

# The same sweep, locally and as a job array, into folders whose names a shell would misread.
describe sweep.txt "$example"
"$sweep" local sweep.txt local 2 2> local.log || { cat local.log; fail "the local sweep"; }
out="$work/slurm out 'x %A"
"$sweep" slurm sweep.txt "$out" > job.sh
job=$(timeout 30 sbatch --parsable job.sh) || fail "sbatch refused the job array"
job=${job%%;*}
array_ended() { [ -z "$(timeout 10 squeue -h -j "$job" -o %i 2> /dev/null)" ]; }
wait_for 120 "the job array ends" array_ended

# Every task completed (Slurm keeps their records for minutes after).
states=$(timeout 10 scontrol -o show job "$job" | grep -o 'JobState=[A-Z_]*' | sort | uniq -c |
         sed 's/^ *//')
[ "$states" = "6 JobState=COMPLETED" ] || fail "the array tasks ended so: $states"
"$sweep" collect "$out" 2> /dev/null
same_tables local "$out"
echo "sweep: a Slurm job array makes the tables of the local sweep"
