# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# docs/building.md names each list of Debian packages as the scripts install
# it (the browser tests' as browsers/engines.json names them).
lint_packages_table() {
  for group in PROGRAM TOOL TEST BENCH CHECK FUZZ WEB WEB_TEST; do
    list="AXISDRAG_${group}_PACKAGES[*]"
    if ! grep -qF "\`${!list}\`" docs/building.md; then
      say "docs/building.md does not list the ${group,,} packages as \`${!list}\`"
      status=1
    fi
  done
}
