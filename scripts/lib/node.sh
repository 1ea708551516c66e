# Node.js, npm, and the npm packages the tree's lockfiles pin.
# Sourced, not run; needs ensure_packages (apt.sh), the package lists
# (packages.sh) and AXISDRAG_ROOT.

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

# The browsers and the npm clients that drive them (browsers/), which the
# browser tests and benchmarks share.
ensure_browser_packages() {
  ensure_packages "${AXISDRAG_WEB_TEST_PACKAGES[@]}"
  ensure_npm_packages "$AXISDRAG_ROOT/browsers"
}

# The browsers and the browser tests' own npm packages.
ensure_web_test_packages() {
  ensure_browser_packages
  ensure_npm_packages "$AXISDRAG_ROOT/tests/web"
}
