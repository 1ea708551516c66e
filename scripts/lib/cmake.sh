# The native CMake trees, configured and built.
# Sourced, not run; needs run_step and tree_path (messages.sh) and AXISDRAG_ROOT.

# A developer build: every part, each one required.
AXISDRAG_ALL_PARTS=(-DAXISDRAG_BUILD_TOOLS=ON -DAXISDRAG_BUILD_TESTS=ON -DAXISDRAG_BUILD_BENCH=ON)

# Configures the tree in $1 with any extra CMake arguments: the first time,
# and again when arguments are given. A tree configured by another script so
# gets the parts this one needs.
configure_tree() {
  local dir="$1"; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$AXISDRAG_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  elif [ $# -gt 0 ]; then
    cmake "$dir" "$@"
  fi
}

# Configures the tree in $1 with the CMake arguments after the first "--"
# and builds the targets after the second (every target when none).
configure_and_build() {
  local dir="$1" configure=() targets=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ $# -eq 0 ] || shift
  targets=("$@")
  # Called where a failure does not stop the script (run_step's "||").
  configure_tree "$dir" "${configure[@]}" || return
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$(nproc)"
  fi
}

# Configures and builds the tree in $1 with any extra CMake arguments, as a
# step: quiet unless it fails, with its progress on a terminal. A failed
# build ends the script with status 1.
build_tree() {
  local dir="$1"; shift
  run_step "Building $(tree_path "$dir")/ (the first build takes a few minutes)" \
    configure_and_build "$dir" "$@" || exit 1
}
