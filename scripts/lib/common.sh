# The tree's root, and every part the scripts in scripts/ share.
# Sourced, not run; each part is a file of its own, one job a file.

AXISDRAG_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

for part in messages packages apt sanitizers cmake display node web; do
  # shellcheck source=/dev/null # each part is a file of this folder
  source "$AXISDRAG_ROOT/scripts/lib/$part.sh"
done
unset part
