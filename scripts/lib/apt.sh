# Debian packages installed through apt where they are missing.
# Sourced, not run; needs say (messages.sh).

# Installs whichever of the named Debian packages are missing. Off Debian and
# Ubuntu it names the packages and stops.
ensure_packages() {
  local missing=() pkg
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    say "axisdrag needs a Debian or Ubuntu machine with apt, or these packages (by their Debian names):"
    say "  $*"
    say "Install their equivalents and build by hand with CMake (see docs/building.md)."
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
