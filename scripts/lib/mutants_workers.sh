# The workers of scripts/mutants: each in its own copy of the snapshot with
# its own Xvfb, first building it, then running the suite on it unmodified,
# then taking faults from a shared queue. Sourced, not run; needs
# common.sh, process_group.sh, ctest_watch.sh, mutants_faults.sh,
# mutants_apply.sh and timing.sh.
#
# Reads work (the scratch folder), snapshot (the pristine tree), todo (the
# fault indices to check), workers, build_jobs, test_jobs and ctest_extra.
# Worker K keeps everything under $work/wK; its results file has one line a
# fault: index, outcome, microseconds, and what caught it, tab-separated.
# Sets baseline_us and faults_us.

# Worker $1's folder and session file, and traps that end the running
# command's session and the worker's Xvfb whichever way the worker ends.
enter_worker() {
  wdir="$work/w$1"
  group_file="$wdir/group"
  trap 'exit 143' TERM HUP
  trap '[ -z "$current_group" ] || end_group "$current_group"; end_follower; stop_private_display' EXIT
}

# Worker $1, first job: its own copy of the snapshot, configured and built.
# The tests need the tools (their X driver); the benchmarks are left out, as
# they are not part of pass or fail. Warnings stay warnings, so that the
# outcomes do not depend on CI being set.
prepare_worker() {
  enter_worker "$1"
  mkdir -p "$wdir"
  cp -a "$snapshot" "$wdir/src"
  if run_group "$wdir/configure.log" cmake -S "$wdir/src" -B "$wdir/build" \
       -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAXISDRAG_BUILD_TOOLS=ON -DAXISDRAG_BUILD_TESTS=ON \
       -DAXISDRAG_BUILD_BENCH=OFF -DAXISDRAG_WERROR=OFF &&
     run_group "$wdir/build.log" cmake --build "$wdir/build" -j "$build_jobs"; then
    : >"$wdir/ready"
  fi
}

# Worker $1's unmodified copy through the whole suite. All workers do this
# at once, so the suite has to pass under the load the faults see as well.
run_baseline() {
  enter_worker "$1"
  start_private_display
  cd "$wdir/build"
  if run_suite "$wdir/baseline.log" all --output-on-failure --no-tests=error \
       -j "$test_jobs" "${ctest_extra[@]}"; then
    : >"$wdir/baseline-passed"
  else
    say "Worker $1, unmodified tree: first failure $first_failure"
  fi
}

# Worker $1: takes faults from the shared queue until it is empty.
run_faults() {
  local n i t0 t1 outcome by lock_fd
  enter_worker "$1"
  start_private_display
  cd "$wdir/build"
  exec {lock_fd}>>"$work/queue.lock"
  while true; do
    flock "$lock_fd"
    n="$(<"$work/queue.next")"
    printf '%s\n' $((n + 1)) >"$work/queue.next"
    flock -u "$lock_fd"
    [ "$n" -lt ${#todo[@]} ] || break
    i="${todo[$n]}"
    now_us t0
    by=
    if ! apply_fault "$i" "$wdir/src"; then
      outcome="does not apply"; by="$apply_error"
    elif ! run_group "$wdir/build.log" cmake --build . -j "$build_jobs"; then
      outcome="build fails"
      by="$(grep -m1 -E 'error:|Error' "$wdir/build.log" || true)"
      by="${by:0:100}"
    elif run_suite "$wdir/suite.log" stop --output-on-failure --no-tests=error \
           -j "$test_jobs" "${ctest_extra[@]}"; then
      outcome=missed
    else
      outcome=caught; by="$first_failure"
    fi
    restore_fault "$i" "$wdir/src" "$snapshot"
    now_us t1
    printf '%s\t%s\t%s\t%s\n' "$i" "$outcome" $((t1 - t0)) "$by" >>"$wdir/results"
    # The time left, from the faults done so far by every worker.
    local finished left
    finished="$(cat "$work"/w*/results 2>/dev/null | wc -l)"
    left=$(( (t1 - faults_start_us) / finished * (${#todo[@]} - finished) / 1000000 ))
    note "[$finished/${#todo[@]}] ${fault_id[$i]}: $outcome${by:+ ($by)}, $(seconds $((t1 - t0))) s; about ${left} s left"
  done
}

# Starts function $1 in a background subshell for each worker 1..$2 and
# waits for all of them.
worker_pids=()
run_workers() {
  local fn="$1" count="$2" k
  worker_pids=()
  for ((k = 1; k <= count; k++)); do
    ( "$fn" "$k" ) &
    worker_pids+=($!)
  done
  for k in "${worker_pids[@]}"; do
    wait "$k" || true
  done
  worker_pids=()
}

# Ends the workers, and any session a worker killed before its own trap ran
# has left behind.
stop_workers() {
  local pid g
  for pid in "${worker_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${worker_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  for g in "$work"/w*/group; do
    [ -f "$g" ] || continue
    read -r pid <"$g" 2>/dev/null || continue
    [ -z "$pid" ] || end_group "$pid"
  done
}

# Builds a copy per worker, runs the suite on every unmodified copy, then lets
# the workers take the faults of todo.
check_faults() {
  local k t0 t1
  note "Building $workers cop$([ "$workers" -eq 1 ] && echo y || echo ies) of the tree under $work"
  run_workers prepare_worker "$workers"
  for ((k = 1; k <= workers; k++)); do
    if [ ! -f "$work/w$k/ready" ]; then
      say "The unmodified tree does not build; every fault would look caught. Last lines of the log:"
      tail -n 40 "$work/w$k/build.log" >&2 2>/dev/null || tail -n 40 "$work/w$k/configure.log" >&2 || true
      exit 1
    fi
  done

  note "Running the suite on the unmodified tree in every copy${ctest_extra[*]:+ (ctest ${ctest_extra[*]})}"
  now_us t0
  run_workers run_baseline "$workers"
  now_us t1
  for ((k = 1; k <= workers; k++)); do
    if [ ! -f "$work/w$k/baseline-passed" ]; then
      say "The suite fails on the unmodified tree; every fault would look caught. Stopping."
      say "Last lines of its output:"
      tail -n 60 "$work/w$k/baseline.log" >&2 || true
      exit 1
    fi
  done
  baseline_us=$((t1 - t0))
  note "Baseline passed in $(seconds "$baseline_us") s; checking ${#todo[@]} faults with $workers worker(s)"

  printf '0\n' >"$work/queue.next"
  now_us t0
  faults_start_us=$t0
  run_workers run_faults "$workers"
  now_us t1
  faults_us=$((t1 - t0))
}
