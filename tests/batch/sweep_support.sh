# shellcheck shell=bash
# Shared by the sweep tests (sourced).

fail() { echo "FAIL: $*" >&2; exit 1; }

# The small sweep every test runs: two young means over three seeds, six runs in all.
# describe FILE EXAMPLE_FOLDER [MORE_RUN_WORDS]
describe() {
  cat > "$1" <<DESCRIPTION
# two young means, three seeds
seeds: 0-2
set Evo.youngMean: 2 3.5
run: --map $2/meadow.mmap --preferences $2/birds.mbpr --add Evo=20 --add Imprint=20 --steps 4 ${3:-}
DESCRIPTION
}

# Both gathered tables of two sweeps are the same bytes.
same_tables() {
  cmp "$1/summary.csv" "$2/summary.csv" || fail "summary.csv of $2 differs from $1"
  cmp "$1/means.csv" "$2/means.csv" || fail "means.csv of $2 differs from $1"
}

# Polls a command until it succeeds; false after SECONDS.
poll() {
  local seconds=$1
  shift
  local until=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.2
  done
}

wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "$what: not within $seconds s"
}

# A TCP port of 127.0.0.1 that nothing listens on now, below the range the system hands out to
# outgoing connections (a daemon's own bind is the final check).
free_port() {
  local used port _ address state
  used=$(cat /proc/net/tcp /proc/net/tcp6 2> /dev/null |
         while read -r _ address _ state _; do
           [ "$state" != 0A ] || echo $((16#${address##*:}))
         done)
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 12000))
    grep -qx "$port" <<< "$used" || { echo "$port"; return; }
  done
  fail "no free port"
}

# Ends the process a pid file names, and waits until it is gone.
stop_pid_file() {
  local file=$1 pid
  [ -s "$file" ] || return 0
  pid=$(cat "$file")
  kill "$pid" 2> /dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2> /dev/null || return 0
    sleep 0.2
  done
  kill -KILL "$pid" 2> /dev/null || true
}
