# What scripts/mutants prints on standard output: the list of faults, and the
# table of their outcomes with a summary line. Sourced, not run; needs
# mutants_faults.sh and timing.sh.

# The selected faults: id, file and description, one a line under a header.
print_fault_list() {
  local i w_id=2 w_file=4
  for i in "${selected[@]}"; do
    [ ${#fault_id[$i]} -le "$w_id" ] || w_id=${#fault_id[$i]}
    [ ${#fault_file[$i]} -le "$w_file" ] || w_file=${#fault_file[$i]}
  done
  printf '%-*s  %-*s  %s\n' "$w_id" id "$w_file" file description
  for i in "${selected[@]}"; do
    printf '%-*s  %-*s  %s\n' "$w_id" "${fault_id[$i]}" "$w_file" "${fault_file[$i]}" "${fault_what[$i]}"
  done
}

# The table of the selected faults in the order of the fault file, from the
# results files given as arguments (index, outcome, microseconds or -, and
# what caught it, tab-separated), then the summary line; reads source_name,
# run_start, run_end, baseline_us, faults_us and workers. Fails when a
# fault was missed, no longer applies or has no result.
print_outcomes() {
  local results i outcome us
  local -A outcome_of seconds_of
  local summed_us=0 timed=0
  for results in "$@"; do
    [ -f "$results" ] || continue
    while IFS=$'\t' read -r i outcome us _; do
      outcome_of[$i]="$outcome"
      if [ "$us" != - ]; then
        seconds_of[$i]="$(seconds "$us")"
        summed_us=$((summed_us + us))
        timed=$((timed + 1))
      fi
    done <"$results"
  done

  local w_id=2 w_what=11
  for i in "${selected[@]}"; do
    [ ${#fault_id[$i]} -le "$w_id" ] || w_id=${#fault_id[$i]}
    [ ${#fault_what[$i]} -le "$w_what" ] || w_what=${#fault_what[$i]}
  done
  local caught=0 build_failed=0 missed=0 broken=0 lost=0
  printf '%-*s  %-14s  %-*s  %7s\n' "$w_id" id outcome "$w_what" description seconds
  for i in "${selected[@]}"; do
    outcome="${outcome_of[$i]:-no result}"
    case "$outcome" in
      caught) caught=$((caught + 1)) ;;
      "build fails") caught=$((caught + 1)); build_failed=$((build_failed + 1)) ;;
      missed) missed=$((missed + 1)) ;;
      "does not apply") broken=$((broken + 1)) ;;
      *) lost=$((lost + 1)) ;;
    esac
    printf '%-*s  %-14s  %-*s  %7s\n' "$w_id" "${fault_id[$i]}" "$outcome" "$w_what" \
      "${fault_what[$i]}" "${seconds_of[$i]:--}"
  done
  local summary="${#selected[@]} faults ($source_name): $caught caught ($build_failed by a failing build), $missed missed, $broken do not apply"
  [ "$lost" -eq 0 ] || summary+=", $lost without a result"
  summary+="; $(seconds $((run_end - run_start))) s in all"
  if [ "$timed" -gt 0 ]; then
    summary+=", baseline $(seconds "$baseline_us") s, faults $(seconds "$faults_us") s with $workers worker(s)"
    summary+=", $(seconds $((summed_us / timed))) s per fault"
  fi
  printf '%s\n' "$summary"
  [ $((missed + broken + lost)) -eq 0 ]
}
