# The runtime options of the sanitized build's tests.
# Sourced, not run; needs say (messages.sh) and AXISDRAG_ROOT.

# Runtime options of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer:
# stop at the first finding, check leaks at exit with the library suppressions.
# Mesa's GLX unloads its DRI driver when the display closes. That is before
# the leak check at exit, which then could not name the driver's frames.
# Preloading the driver keeps it mapped to the end (the loader's order check
# is relaxed for that). Exported last, after the build, for the tests and
# their children.
export_sanitizer_options() {
  local driver
  driver="$(dpkg-query -L libgl1-mesa-dri 2>/dev/null | grep '/swrast_dri\.so$' | head -n1)"
  if [ -z "$driver" ]; then
    say "Mesa's swrast_dri.so not found (package libgl1-mesa-dri)"; return 1
  fi
  export LD_PRELOAD="$driver"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
  export LSAN_OPTIONS="suppressions=$AXISDRAG_ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}
