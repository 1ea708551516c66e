# Messages on standard error: lines, notes, and steps with their output kept aside.
# Sourced, not run.

say() { printf '%s\n' "$*" >&2; }

# Progress and notes are shown when standard error is a terminal and no
# --quiet was given (a script sets AXISDRAG_QUIET=1 for that); errors always.
chatty() { [ "${AXISDRAG_QUIET:-0}" != 1 ] && [ -t 2 ]; }
note() { if chatty; then say "$*"; fi; }

# Runs a command with its output kept aside and shown only when it fails.
# When chatty, one line names the step and follows a build's percentage.
# Steps of more than two seconds say how long they took.
run_step() {
  local label="$1"; shift
  local log rc=0 started=$SECONDS
  log="$(mktemp)"
  if chatty; then
    printf '%s ...' "$label" >&2
    {
      "$@" || rc=$?
      printf '%s\n' "$rc" >"$log.rc"
    } 2>&1 | tee "$log" | {
      percent=0
      while IFS= read -r line; do
        if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" -gt "$percent" ]; then
          percent="${BASH_REMATCH[1]}"
          printf '\r\033[K%s ... %s%%' "$label" "$percent" >&2
        fi
      done
    }
    rc="$(cat "$log.rc")"
    rm -f "$log.rc"
    printf '\r\033[K' >&2
  else
    "$@" >"$log" 2>&1 || rc=$?
  fi
  if [ "$rc" -ne 0 ]; then
    cat "$log" >&2
    say "$label: failed (above)"
  elif [ $((SECONDS - started)) -gt 2 ]; then
    note "$label: done in $((SECONDS - started)) s"
  fi
  rm -f "$log"
  return "$rc"
}

# A path as the user sees it: below the tree, relative to it.
tree_path() { printf '%s\n' "${1#"$AXISDRAG_ROOT"/}"; }
