# The Debian packages, by what needs them.
# docs/building.md's "Packages" section names the same lists; scripts/lint checks
# that the two agree. Sourced, not run; needs AXISDRAG_ROOT.

# The program itself: compiler, CMake, freeglut, GLU and Mesa's OpenGL.
AXISDRAG_PROGRAM_PACKAGES=(
  g++ cmake make
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
)
# The tools (the demonstration, the decision maps) and the X driver they share
# with the tests: Xvfb, Xlib with XTest, cairo and giflib, and the font their
# captions and labels name; nlohmann's JSON library for the session files.
AXISDRAG_TOOL_PACKAGES=(
  pkg-config libx11-dev libxtst-dev libcairo2-dev libgif-dev fonts-dejavu-core
  xvfb xauth x11-xkb-utils xkb-data nlohmann-json3-dev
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
# scripts/fuzz: clang with its libFuzzer and sanitizer runtimes, and what
# the session reader needs.
AXISDRAG_FUZZ_PACKAGES=(cmake make clang-14 libclang-rt-14-dev nlohmann-json3-dev)

# The web page: Debian's Emscripten, which compiles the program and the
# page's own port (web/port/). Node.js serves the page and drives the browser
# tests; the machine's own node and npm are used when there are any.
AXISDRAG_WEB_PACKAGES=(emscripten)
# The browser tests: each engine's browser and driver, as the "package" of
# its entry in browsers/engines.json names it, in the table's order, each
# once (two engines may share a browser). Read with grep, since no JSON
# reader may be installed yet.
mapfile -t AXISDRAG_WEB_TEST_PACKAGES < <(
  grep -oE '"package": *"[^"]+"' "$AXISDRAG_ROOT/browsers/engines.json" | sed -E 's/.*"([^"]+)"$/\1/' |
    awk '!seen[$0]++'
)
