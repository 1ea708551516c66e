# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# README.md's example of the console report is what the tests' model prints
# for that drag step: the starting view, 6 pixels right and 3 down to
# (131, 128). The example is the first text block under "The console report".
lint_readme_report() {
  note "README.md: the example report block"
  if ! cmake --build "$lint_dir" --target axisdrag-model-report >"$lint_dir/model-report.log" 2>&1; then
    cat "$lint_dir/model-report.log" >&2
    say "lint: could not build the model's report printer (axisdrag-model-report)"
    status=1
  else
    readme_block="$(sed -n '/^## The console report/,/^## /p' README.md |
      awk '/^```/ { if (inside) exit; if ($0 == "```text") inside = 1; next } inside')"
    model_block="$("$lint_dir/tests/axisdrag-model-report" 131 128 6 -3)"
    if [ "$readme_block" != "$model_block" ]; then
      diff <(printf '%s\n' "$model_block") <(printf '%s\n' "$readme_block") >&2 || true
      say "README.md: the example report block (+) is not what the tests' model prints (-)"
      status=1
    fi
  fi
}
