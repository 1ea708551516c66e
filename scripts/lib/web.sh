# The web page's build with Emscripten into build-web/site/.
# Sourced, not run; needs messages.sh, apt.sh, node.sh, the package lists
# (packages.sh) and AXISDRAG_ROOT.

# The Emscripten release the page is tested with.
AXISDRAG_EMSCRIPTEN_VERSION="$(head -n1 "$AXISDRAG_ROOT/web/emscripten.version")"

# Installs what the page needs and names Emscripten's version when it is not
# the release the page is tested with (web/emscripten.version). The page uses
# only Emscripten's public API, so another release builds it. The Closure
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
