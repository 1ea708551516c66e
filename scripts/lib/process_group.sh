# Commands run in a session of their own, and everything such a session
# started ended together: its leader, the X servers of its tests, the rest.
# Sourced, not run; needs say (messages.sh).
#
# While a session runs, current_group holds its id, and so does the file
# named by group_file when that is set (for a cleanup in another shell).

current_group=
group_file=

# Records the running session's id ($1, or none when empty).
record_group() {
  current_group="$1"
  if [ -n "$group_file" ]; then printf '%s\n' "$1" >"$group_file"; fi
}

# Live (not zombie) processes of process group $1, into the array members.
group_members() {
  local stat line fields
  members=()
  for stat in /proc/[0-9]*/stat; do
    IFS= read -r line 2>/dev/null <"$stat" || continue
    # The command name is in parentheses and may hold anything; the fields
    # after it are state, parent, process group. IFS is named because this
    # also runs from traps, which can interrupt a read made with IFS= .
    IFS=" " read -r -a fields <<<"${line##*) }"
    if [ "${fields[2]:-}" = "$1" ] && [ "${fields[0]}" != Z ]; then
      members+=("${stat//[!0-9]/}")
    fi
  done
}

# Whether process $1 runs: exists and is not a zombie waiting for its parent.
running() {
  local line fields
  IFS= read -r line 2>/dev/null <"/proc/$1/stat" || return 1
  IFS=" " read -r -a fields <<<"${line##*) }"
  [ "${fields[0]}" != Z ]
}

# Waits until no process of group $1 is left, for at most $2 tenths of a
# second; fails if some are left.
await_group_end() {
  local waited=0
  while group_members "$1"; [ ${#members[@]} -gt 0 ]; do
    [ "$waited" -lt "$2" ] || return 1
    sleep 0.1; waited=$((waited + 1))
  done
}

# Ends whatever still runs in process group $1, a session started with
# setsid. Its leader goes first, so that ctest starts no more tests. The
# X servers of the tests go next, with TERM: killed together with their
# test, they would die by its death signal without removing their sockets
# and lock files. The logs the tests keep for their servers in /tmp are
# removed by the tests themselves, which cannot happen now, so the ones the
# group held open are removed here. Anything left gets KILL after five
# seconds.
end_group() {
  local group="$1" pid comm fd log waited
  local servers=() logs=() candidates=()
  group_members "$group"
  if [ ${#members[@]} -eq 0 ]; then
    wait "$group" 2>/dev/null || true
    return 0
  fi
  for log in /tmp/axisdrag-xvfb-*; do
    [ ! -f "$log" ] || candidates+=("$log")
  done
  for pid in "${members[@]}"; do
    IFS= read -r comm 2>/dev/null <"/proc/$pid/comm" || continue
    [ "$comm" != Xvfb ] || servers+=("$pid")
    [ ${#candidates[@]} -gt 0 ] || continue
    for fd in /proc/"$pid"/fd/*; do
      for log in "${candidates[@]}"; do
        if [[ $fd -ef $log ]]; then logs+=("$log"); fi
      done
    done
  done
  kill -TERM "$group" 2>/dev/null || true
  if [ ${#servers[@]} -gt 0 ]; then
    kill -TERM "${servers[@]}" 2>/dev/null || true
    for pid in "${servers[@]}"; do
      waited=0
      while running "$pid" && [ "$waited" -lt 50 ]; do
        sleep 0.1; waited=$((waited + 1))
      done
    done
  fi
  kill -TERM -- "-$group" 2>/dev/null || true
  if ! await_group_end "$group" 50; then
    kill -KILL -- "-$group" 2>/dev/null || true
    await_group_end "$group" 50 || say "Process group $group does not end: ${members[*]}"
  fi
  # The leader is this shell's child: collect it, now that it has ended.
  wait "$group" 2>/dev/null || true
  [ ${#logs[@]} -eq 0 ] || rm -f "${logs[@]}"
}

# Runs a command in a session of its own, so that it and all it starts can
# be ended together, with its output in log $1. Returns its status.
run_group() {
  local log="$1" rc=0; shift
  setsid "$@" >"$log" 2>&1 </dev/null &
  record_group $!
  wait "$current_group" || rc=$?
  end_group "$current_group"
  record_group ""
  return "$rc"
}
