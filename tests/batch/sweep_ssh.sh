#!/usr/bin/env bash
# The GNU parallel command that the sweep prints for ssh hosts, run for real: an sshd on a free
# port of 127.0.0.1 with a host key and a client key made here, reached under two host names
# through an ssh config written here (nothing of the user's or the system's ssh configuration is
# used), makes the very tables of the same sweep run locally.
set -euo pipefail
batch=$(realpath "$1")
sweep=$(realpath "$2")
example=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/sweep_support.sh"

PATH=$PATH:/usr/sbin:/sbin
for program in sshd ssh ssh-keygen parallel perl; do
  command -v "$program" > /dev/null || fail "$program is missing (scripts/setup.sh installs it)"
done
sshd=$(command -v sshd)  # sshd runs only from an absolute path

work=$(mktemp -d)
made_privsep=""
stop() {
  local status=$?
  set +e
  stop_pid_file "$work/sshd.pid"
  [ "$status" -eq 0 ] || { echo "--- sshd.log" >&2; tail -n 20 "$work/sshd.log" >&2; }
  [ -z "$made_privsep" ] || rmdir "$made_privsep" 2> /dev/null
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM
cd "$work"
export ORNAVEL_BATCH=$batch

# sshd run by root wants its empty privilege-separation folder, which only its service makes.
if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
  mkdir -m 755 /run/sshd
  made_privsep=/run/sshd
fi

ssh-keygen -q -t ed25519 -N '' -C sweep-test-host -f host_key
ssh-keygen -q -t ed25519 -N '' -C sweep-test-client -f client_key
cp client_key.pub authorized_keys
echo "sweep-test-host $(cat host_key.pub)" > known_hosts

# Both host names lead to the same address; the wrapper notes which name each connection used.
start_sshd() {
  local port=$1
  cat > sshd_config <<EOF
ListenAddress 127.0.0.1:$port
HostKey $work/host_key
PidFile $work/sshd.pid
AuthorizedKeysFile $work/authorized_keys
StrictModes no
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
PermitRootLogin prohibit-password
PrintMotd no
EOF
  cat > ssh_config <<EOF
Host alpha beta
  HostName 127.0.0.1
  Port $port
  User $(id -un)
  IdentityFile $work/client_key
  IdentitiesOnly yes
  HostKeyAlias sweep-test-host
  UserKnownHostsFile $work/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
  LogLevel ERROR
EOF
  rm -f sshd.pid
  "$sshd" -f "$work/sshd_config" -E "$work/sshd.log"
}
reachable() { timeout 10 ssh -F "$work/ssh_config" alpha true 2> /dev/null; }
# A port taken between the choice and the bind makes sshd stop at once; another is tried.
for attempt in 1 2 3; do
  if start_sshd "$(free_port)" && poll 10 test -s sshd.pid && poll 20 reachable; then break; fi
  stop_pid_file sshd.pid
  [ "$attempt" -lt 3 ] || fail "sshd does not answer"
done
cat > ssh-noted <<EOF
#!/usr/bin/env bash
for word in "\$@"; do
  case \$word in -*) ;; *) echo "\$word" >> $work/hosts.log; break ;; esac
done
exec ssh -F $work/ssh_config "\$@"
EOF
chmod +x ssh-noted
export PARALLEL_SSH=$work/ssh-noted

# The same sweep, locally and over the two hosts, into a folder whose name a shell would misread.
describe sweep.txt "$example"
"$sweep" local sweep.txt local 2 2> local.log || { cat local.log; fail "the local sweep"; }
out="$work/ssh out 'x"
"$sweep" ssh sweep.txt "$out" alpha,beta > command.sh
timeout 120 bash command.sh 2> ssh.log || { cat ssh.log; fail "the printed ssh command"; }
same_tables local "$out"
for host in alpha beta; do
  grep -qx "$host" hosts.log || fail "no connection to $host"
done
echo "sweep: runs over ssh make the tables of the local sweep"
