# The scripts' private Xvfb display.
# Sourced, not run; needs say (messages.sh) and AXISDRAG_ROOT.

# One setting of the private displays, from driver/xvfb.settings.
xvfb_setting() {
  sed -n "s/^$1 //p" "$AXISDRAG_ROOT/driver/xvfb.settings"
}

# Starts a private Xvfb on a display number the server picks itself, so that
# parallel runs never collide; sets DISPLAY and XVFB_PID. Call
# stop_private_display to end it (the scripts do that from an EXIT trap).
# Its screen, depth and options are those of driver/xvfb.settings.
start_private_display() {
  local fdfile waited=0 screen depth options
  screen="$(xvfb_setting screen)" depth="$(xvfb_setting depth)" options="$(xvfb_setting options)"
  fdfile="$(mktemp)"
  # shellcheck disable=SC2086 # the options are words of their own
  Xvfb -displayfd 3 -screen 0 "${screen}x${depth}" $options 3>"$fdfile" 2>"$fdfile.log" &
  XVFB_PID=$!
  while ! grep -q '^[0-9]' "$fdfile" 2>/dev/null; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$waited" -ge 200 ]; then
      say "Could not start Xvfb:"; cat "$fdfile.log" >&2
      rm -f "$fdfile" "$fdfile.log"
      return 1
    fi
    sleep 0.05; waited=$((waited + 1))
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile" "$fdfile.log"
}

# Ends the display start_private_display started, if it runs.
stop_private_display() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
