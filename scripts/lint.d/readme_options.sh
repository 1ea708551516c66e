# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# Each tool's option table in README.md names exactly the options its --help
# lists: the table in the section that documents the tool.

tool_options_help() { "$1" --help | grep -oE '^  --[a-z-]+' | sed 's/^ *//' | sort -u; }
tool_options_readme() {
  sed -n "/^## $1\$/,/^## /p" README.md | grep -E '^\| `--' | cut -d'|' -f2 |
    grep -oE -- '--[a-z-]+' | sort -u
}

lint_readme_options() {
  note "README.md: the tools' option tables against their --help"
  if ! cmake --build "$lint_dir" --target axisdrag-map axisdrag-demo >"$lint_dir/tools.log" 2>&1; then
    cat "$lint_dir/tools.log" >&2
    say "lint: could not build the tools (axisdrag-map, axisdrag-demo) to read their --help"
    status=1
  else
    local pair tool section
    for pair in "axisdrag-map:Decision maps" "axisdrag-demo:Running without a display"; do
      tool="${pair%%:*}" section="${pair#*:}"
      if ! diff <(tool_options_help "$lint_dir/$tool") <(tool_options_readme "$section") >&2; then
        say "README.md: the option table under \"$section\" (>) differs from $tool --help (<)"
        status=1
      fi
    done
  fi
}
