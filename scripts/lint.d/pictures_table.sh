# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# docs/tools.md says how each picture in docs/ is made, one row a picture in
# the table under "Pictures in docs/" (the map's rows are run and compared by
# tools_cli_test); a row naming a picture that is not there is stale.
lint_pictures_table() {
  pictures_table="$(sed -n '/^## Pictures in docs\//,/^## /p' docs/tools.md | grep -E '^\| `docs/' || true)"
  for picture in docs/*.png docs/*.gif; do
    [ -e "$picture" ] || continue
    rows="$(grep -cF "| \`$picture\` |" <<<"$pictures_table" || true)"
    if [ "$rows" -ne 1 ]; then
      say "docs/tools.md: \"Pictures in docs/\" has $rows rows for $picture, not one with its command"
      status=1
    fi
  done
  while IFS= read -r picture; do
    if [ -n "$picture" ] && [ ! -e "$picture" ]; then
      say "docs/tools.md: \"Pictures in docs/\" names $picture, which is not in docs/"
      status=1
    fi
  done < <(sed -E 's/^\| `([^`]*)`.*/\1/' <<<"$pictures_table")
}
