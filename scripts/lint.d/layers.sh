# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# Every include and import runs from a layer to itself or a lower one.
lint_layers() {
  note "layers: every include and import"
  if ! "$AXISDRAG_ROOT/scripts/layers" --quiet >/dev/null; then
    say "layers: an arrow runs upward (above)"
    status=1
  fi
}
