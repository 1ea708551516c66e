# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
lint_cppcheck() {
  note "cppcheck"
  if ! cppcheck --project="$lint_dir/compile_commands.json" --std=c++17 --quiet \
    --enable=warning,style,performance,portability --inline-suppr \
    --library=opengl --library=googletest --library=posix \
    --suppressions-list="$AXISDRAG_ROOT/.cppcheck-suppressions" \
    -i"$lint_dir" --error-exitcode=1 --template=gcc; then
    say "cppcheck: findings above"
    status=1
  fi
}
