# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# The page stands on Emscripten's public API only: nothing in web/ names an
# internal of its JavaScript libraries (the GLUT and GL emulations' state,
# the browser glue's), which change from release to release.
lint_web_internals() {
  note "web/: no internals of Emscripten's JavaScript libraries"
  internals="$(git ls-files --cached --others --exclude-standard -- web 2>/dev/null |
    grep -v '/node_modules/' | while read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done |
    xargs -r grep -nE '\b(GLUT|Browser)\.|GLImmediate|GLEmulation' -- || true)"
  if [ -n "$internals" ]; then
    printf '%s\n' "$internals" >&2
    say "web/ names internals of Emscripten's JavaScript libraries (GLUT., Browser., GLImmediate, GLEmulation); use its public API (html5.h, WebGL) or plain DOM APIs"
    status=1
  fi
}
