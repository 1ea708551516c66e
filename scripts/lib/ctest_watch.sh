# A ctest run in a session of its own (process_group.sh), watched as it goes
# so that the first failing test can end it at once. Sourced, not run.

# A ctest result line of a test that did not pass; the name is its first word.
failure_re='^ *[0-9]+/[0-9]+ +Test +#[0-9]+: +([^ ]+).*\*\*\*(Failed|Timeout|Exception|Not Run)'

# Runs ctest in the current directory with arguments $3..., output in log $1.
# With $2 = stop, the first failing test ends the run at once: ctest's own
# --stop-on-failure would still wait for the long tests it started first.
# Returns 0 when the suite passed; the first failing test goes to
# first_failure (or how ctest ended, when no test line says). ctest writes
# to the log file, never to a pipe, so that it cannot block on its output
# whatever the reader does; tail follows the file up to the line the shell
# around ctest adds when ctest has ended.
follower=
run_suite() {
  local log="$1" mode="$2" line rc=0 stopped=false end_mark="-- ctest ended, status"; shift 2
  first_failure=
  : >"$log"
  # shellcheck disable=SC2016 # expanded by the inner shell
  setsid bash -c 'ctest "${@:2}"; rc=$?; echo "$1 $rc"; exit "$rc"' ctest "$end_mark" "$@" >"$log" 2>&1 </dev/null &
  record_group $!
  exec {watch_fd}< <(exec tail -n +1 -f "$log")
  follower=$!
  while IFS= read -r line <&"$watch_fd"; do
    [[ $line != "$end_mark "* ]] || break
    if [[ $line =~ $failure_re ]]; then
      first_failure="${BASH_REMATCH[1]}"
      if [ "$mode" = stop ]; then stopped=true; break; fi
    fi
  done
  if [ "$stopped" = true ]; then
    rc=1
  else
    wait "$current_group" || rc=$?
  fi
  end_group "$current_group"
  record_group ""
  end_follower
  if [ "$rc" -ne 0 ] && [ -z "$first_failure" ]; then
    line="$(grep -m1 -E "$failure_re" "$log" || true)"
    if [[ $line =~ $failure_re ]]; then
      first_failure="${BASH_REMATCH[1]}"
    else
      first_failure="ctest exit status $rc"
    fi
  fi
  [ "$rc" -eq 0 ]
}

# Stops the tail that follows a ctest log, if one runs, and closes its pipe.
watch_fd=
end_follower() {
  if [ -n "$follower" ]; then
    kill "$follower" 2>/dev/null || true
    wait "$follower" 2>/dev/null || true
    follower=
  fi
  if [ -n "$watch_fd" ]; then
    exec {watch_fd}<&-
    watch_fd=
  fi
}
