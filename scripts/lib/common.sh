# Shared by the scripts in scripts/: package checks, the build, a private display.
# Sourced, not run.

AXISDRAG_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian packages, by what needs them. README.md's "Packages" section names
# the same lists; scripts/lint checks that the two agree.
# The program itself: compiler, CMake, freeglut, GLU and Mesa's OpenGL.
AXISDRAG_PROGRAM_PACKAGES=(
  g++ cmake make
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
)
# The tools (the demonstration, the decision maps) and the X driver they share
# with the tests: Xvfb, Xlib with XTest, cairo and giflib, and the font their
# captions and labels name.
AXISDRAG_TOOL_PACKAGES=(
  pkg-config libx11-dev libxtst-dev libcairo2-dev libgif-dev fonts-dejavu-core
  xvfb xauth x11-xkb-utils xkb-data
)
# The tests: GoogleTest, and the DAMAGE extension that counts frames.
AXISDRAG_TEST_PACKAGES=(libgtest-dev libxdamage-dev)
# The benchmarks: Google Benchmark.
AXISDRAG_BENCH_PACKAGES=(libbenchmark-dev)
# Everything a developer build holds: the program, the tools, the tests and
# the benchmarks.
AXISDRAG_PACKAGES=(
  "${AXISDRAG_PROGRAM_PACKAGES[@]}" "${AXISDRAG_TOOL_PACKAGES[@]}"
  "${AXISDRAG_TEST_PACKAGES[@]}" "${AXISDRAG_BENCH_PACKAGES[@]}"
)
# scripts/lint and scripts/memcheck (libc6-dbg gives valgrind the loader's
# symbols it needs to start).
AXISDRAG_CHECK_PACKAGES=(
  clang-tidy clang-format cppcheck
  valgrind libc6-dbg
)

# The web page: Debian's Emscripten, whose GL emulation the page's mends are
# written for, and Node.js to serve the page and drive the browser tests (the
# machine's own node and npm are used when there are any).
AXISDRAG_WEB_PACKAGES=(emscripten)
AXISDRAG_EMSCRIPTEN_VERSION="$(head -n1 "$AXISDRAG_ROOT/web/emscripten.version")"
# The browser tests: Debian's Chromium (through the DevTools protocol),
# Firefox ESR (WebDriver BiDi) and WebKitGTK's driver and MiniBrowser
# (WebDriver).
AXISDRAG_WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver)

# A developer build: every part, each one required.
AXISDRAG_ALL_PARTS=(-DAXISDRAG_BUILD_TOOLS=ON -DAXISDRAG_BUILD_TESTS=ON -DAXISDRAG_BUILD_BENCH=ON)

say() { printf '%s\n' "$*" >&2; }

# Progress and notes are shown when standard error is a terminal and no
# --quiet was given (a script sets AXISDRAG_QUIET=1 for that); errors always.
chatty() { [ "${AXISDRAG_QUIET:-0}" != 1 ] && [ -t 2 ]; }
note() { if chatty; then say "$*"; fi; }

# Runs a command with its output kept aside and shown only when it fails.
# When chatty, one line names the step and follows a build's percentage;
# steps of more than two seconds say how long they took.
run_step() {
  local label="$1"; shift
  local log rc=0 started=$SECONDS
  log="$(mktemp)"
  if chatty; then
    printf '%s ...' "$label" >&2
    {
      "$@" || rc=$?
      printf '%s\n' "$rc" >"$log.rc"
    } 2>&1 | tee "$log" | {
      percent=0
      while IFS= read -r line; do
        if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" -gt "$percent" ]; then
          percent="${BASH_REMATCH[1]}"
          printf '\r\033[K%s ... %s%%' "$label" "$percent" >&2
        fi
      done
    }
    rc="$(cat "$log.rc")"
    rm -f "$log.rc"
    printf '\r\033[K' >&2
  else
    "$@" >"$log" 2>&1 || rc=$?
  fi
  if [ "$rc" -ne 0 ]; then
    cat "$log" >&2
    say "$label: failed (above)"
  elif [ $((SECONDS - started)) -gt 2 ]; then
    note "$label: done in $((SECONDS - started)) s"
  fi
  rm -f "$log"
  return "$rc"
}

# A path as the user sees it: below the tree, relative to it.
tree_path() { printf '%s\n' "${1#"$AXISDRAG_ROOT"/}"; }

# Installs whichever of the named Debian packages are missing. Off Debian and
# Ubuntu it names the packages and stops.
ensure_packages() {
  local missing=() pkg
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    say "axisdrag needs a Debian or Ubuntu machine with apt, or these packages (by their Debian names):"
    say "  $*"
    say "Install their equivalents and build by hand with CMake (see README.md)."
    exit 1
  fi
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      say "Missing packages: ${missing[*]}; not root and no sudo, so install them yourself."
      exit 1
    fi
    sudo=(sudo)
  fi
  say "Installing missing packages: ${missing[*]}"
  # Standard output stays for what the scripts themselves report.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
}

# Runtime options of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer:
# stop at the first finding, check leaks at exit with the library suppressions.
# Mesa's GLX unloads its DRI driver when the display closes, before the leak
# check at exit, which then could not name the driver's frames; preloading
# the driver keeps it mapped to the end (the loader's order check is relaxed
# for that). Exported last, after the build, for the tests and their children.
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

# Configures the tree in $1 with any extra CMake arguments: the first time,
# and again when arguments are given, so that a tree configured by another
# script gets the parts this one needs.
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
# step: quiet unless it fails, with its progress on a terminal; a failed
# build ends the script with status 1.
build_tree() {
  local dir="$1"; shift
  run_step "Building $(tree_path "$dir")/ (the first build takes a few minutes)" \
    configure_and_build "$dir" "$@" || exit 1
}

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

stop_private_display() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# Node.js and npm: the machine's own when there are any, Debian's otherwise.
ensure_node() {
  command -v node >/dev/null 2>&1 || ensure_packages nodejs
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# The npm packages of a folder of the tree, exactly as its lockfile pins
# them; installed again only when the lockfile changed.
ensure_npm_packages() {
  local dir="$1"
  ensure_node
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >&2)
    cp "$dir/package-lock.json" "$dir/node_modules/.package-lock.json.installed"
  fi
}

# Installs what the page needs and names Emscripten's version when it is not
# the release the page is tested with (web/emscripten.version; the page uses
# only Emscripten's public API, so another release builds it): the Closure
# Compiler that minifies the page's JavaScript comes from
# web/package-lock.json. Emscripten's own scripts find their Node.js modules
# under Debian's /usr/share/nodejs, which another node does not search by
# itself.
prepare_web() {
  ensure_packages "${AXISDRAG_WEB_PACKAGES[@]}"
  ensure_npm_packages "$AXISDRAG_ROOT/web"
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  local version
  version="$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
  if [ -z "$version" ]; then
    say "The page needs Emscripten (Debian 12's emscripten package); there is no emcc on PATH."
    return 1
  fi
  if [ "$version" != "$AXISDRAG_EMSCRIPTEN_VERSION" ]; then
    note "Emscripten here is $version; the page is tested with $AXISDRAG_EMSCRIPTEN_VERSION (docs/developing.md says what an upgrade checks)."
  fi
}

# Configures build-web/ with Emscripten's toolchain the first time, then
# builds the page into build-web/site/.
configure_and_build_web() {
  local dir="$AXISDRAG_ROOT/build-web"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    emcmake cmake -S "$AXISDRAG_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DAXISDRAG_BUILD_WEB=ON || return
  fi
  cmake --build "$dir" -j "$(nproc)"
}

# Both, as a step of a script: quiet unless it fails.
build_web() {
  prepare_web || return
  run_step "Building the web page into build-web/site/" configure_and_build_web
}

# The browsers' Chromium and the npm clients that drive them (browsers/),
# which the browser tests and benchmarks share.
ensure_browser_packages() {
  ensure_packages "${AXISDRAG_WEB_TEST_PACKAGES[@]}"
  ensure_npm_packages "$AXISDRAG_ROOT/browsers"
}

# The browsers and the browser tests' own npm packages.
ensure_web_test_packages() {
  ensure_browser_packages
  ensure_npm_packages "$AXISDRAG_ROOT/tests/web"
}
