# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# Each tool's option table names exactly the options its --help lists: the
# table in the section of docs/ that documents the tool, from its heading to
# the next heading of the second level.

tool_options_help() { "$1" --help | grep -oE '^  --[a-z-]+' | sed 's/^ *//' | sort -u; }
tool_options_doc() {
  awk -v heading="$2" '$0 == heading { inside = 1; next } inside && /^## / { exit } inside' "$1" |
    grep -E '^\| `--' | cut -d'|' -f2 | grep -oE -- '--[a-z-]+' | sort -u
}

lint_option_tables() {
  note "docs/: the tools' option tables against their --help"
  if ! cmake --build "$lint_dir" --target axisdrag-map axisdrag-demo >"$lint_dir/tools.log" 2>&1; then
    cat "$lint_dir/tools.log" >&2
    say "lint: could not build the tools (axisdrag-map, axisdrag-demo) to read their --help"
    status=1
  else
    local entry tool doc heading
    for entry in "axisdrag-map|docs/maps.md|# Decision maps" \
      "axisdrag-demo|docs/tools.md|## Running without a display"; do
      IFS='|' read -r tool doc heading <<<"$entry"
      if ! grep -qxF -- "$heading" "$doc"; then
        say "$doc: has no section \"$heading\" for the option table of $tool"
        status=1
      elif ! diff <(tool_options_help "$lint_dir/$tool") <(tool_options_doc "$doc" "$heading") >&2; then
        say "$doc: the option table under \"$heading\" (>) differs from $tool --help (<)"
        status=1
      fi
    done
  fi
}
