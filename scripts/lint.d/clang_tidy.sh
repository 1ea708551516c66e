# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# clang-tidy (.clang-tidy) over the compile database of build-lint/, and over
# the headers of the tree's folders those files include. A header is seen
# through the folder of its layer's headers that the build makes
# (build-lint/layer-roots/, cmake/layers.cmake) or from the tree itself.

# The runner of clang-tidy over a compile database: Debian installs it with
# its LLVM version in the name, and some systems without.
clang_tidy_runner() {
  local candidate
  for candidate in run-clang-tidy $(compgen -c run-clang-tidy- | sort -t- -k4 -n -r); do
    if command -v "$candidate" >/dev/null 2>&1; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  return 1
}

# The runner names each file as it starts on it: on a terminal that line
# counts the files done.
count_tidied() {
  local total done=0 line
  total="$(grep -c '"file"' "$lint_dir/compile_commands.json" || true)"
  while IFS= read -r line; do
    if [[ $line == clang-tidy* ]]; then
      done=$((done + 1))
      printf '\r\033[Kclang-tidy: file %d of about %d' "$done" "$total" >&2
    fi
  done
  printf '\r\033[K' >&2
}

# The compiler's own default is C++17, so CMake passes no -std; clang's is older.
tidy() {
  local folders='(src|include|common|driver|glwindow|launcher|model|tools|tests|bench|web)'
  "$runner" -p "$lint_dir" -quiet -j "$(nproc)" -extra-arg=-std=c++17 \
    -header-filter="^($AXISDRAG_ROOT|$lint_dir/layer-roots/[^/]+)/$folders/" \
    "^$AXISDRAG_ROOT/(src|common|driver|glwindow|launcher|tools|tests|bench|web)/"
}

lint_clang_tidy() {
  runner="$(clang_tidy_runner)" || { say "lint: no run-clang-tidy found (package clang-tidy)"; exit 1; }
  note "clang-tidy ($runner)"
  # The runner takes the files in the order of the compile database; the
  # largest first, so that the longest checks do not start last.
  python3 - "$lint_dir/compile_commands.json" <<'EOF'
import json, os, sys
path = sys.argv[1]
with open(path) as f:
    commands = json.load(f)
commands.sort(key=lambda c: -os.path.getsize(os.path.join(c["directory"], c["file"])))
with open(path, "w") as f:
    json.dump(commands, f, indent=1)
EOF
  local tidy_status=0
  if chatty; then
    # The pipeline's first part runs in a subshell: its status comes back in a file.
    {
      tidy || tidy_status=$?
      printf '%s\n' "$tidy_status" >"$lint_dir/clang-tidy.status"
    } 2>&1 | tee "$lint_dir/clang-tidy.log" | count_tidied
    tidy_status="$(cat "$lint_dir/clang-tidy.status")"
  else
    tidy >"$lint_dir/clang-tidy.log" 2>&1 || tidy_status=$?
  fi
  if [ "$tidy_status" -ne 0 ]; then
    sed 's/\x1b\[[0-9;]*m//g' "$lint_dir/clang-tidy.log" | grep -E 'error:|warning:' >&2 ||
      cat "$lint_dir/clang-tidy.log" >&2
    say "clang-tidy: findings above (whole log in $lint_dir/clang-tidy.log)"
    status=1
  fi
}
