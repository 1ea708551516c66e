# A pristine copy of the source tree, for runs that change files in copies
# of it. Sourced, not run; needs say (messages.sh) and AXISDRAG_ROOT (common.sh).

# Copies the tree into the empty folder $1, using $2 as scratch space: the
# committed revision $3 when given (git archive), otherwise the working tree
# as it is now, without what .gitignore excludes. Sets source_name to what
# was copied. An unknown revision ends the script with status 2, a failed
# copy with status 1.
copy_tree() {
  local snapshot="$1" scratch="$2" rev="${3:-}" commit rc=0
  if [ -n "$rev" ]; then
    commit="$(git -C "$AXISDRAG_ROOT" rev-parse --verify --quiet "$rev^{commit}")" ||
      { say "No commit '$rev' in $AXISDRAG_ROOT"; exit 2; }
    source_name="revision ${commit:0:12}"
    git -C "$AXISDRAG_ROOT" archive --format=tar "$commit" | tar -C "$snapshot" -xf -
  elif git -C "$AXISDRAG_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and untracked files, without what .gitignore excludes (the build
    # trees); a tracked file deleted in the working tree stays deleted.
    source_name="working tree of $AXISDRAG_ROOT"
    git -C "$AXISDRAG_ROOT" ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do
        if [ -e "$AXISDRAG_ROOT/$f" ] || [ -L "$AXISDRAG_ROOT/$f" ]; then printf '%s\0' "$f"; fi
      done >"$scratch/files"
    # Status 1 only means a file changed while it was read: someone is editing.
    tar -C "$AXISDRAG_ROOT" --null -T "$scratch/files" -cf "$scratch/tree.tar" || rc=$?
    [ "$rc" -le 1 ] || { say "Could not copy the working tree"; exit 1; }
    tar -C "$snapshot" -xf "$scratch/tree.tar"
    rm -f "$scratch/tree.tar" "$scratch/files"
  else
    source_name="$AXISDRAG_ROOT"
    tar -C "$AXISDRAG_ROOT" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . |
      tar -C "$snapshot" -xf -
  fi
}
