# Putting a fault of the table (mutants_faults.sh) into a copy of the tree,
# and taking it out again. Sourced, not run.

# Applies fault $1 to the tree in $2. Fails, saying why in apply_error, when
# the original text is not there exactly once. Writing the file gives it a
# new modification time, so the next build recompiles what depends on it.
apply_fault() {
  local i="$1" path="$2/${fault_file[$1]}" from="${fault_from[$1]}" content
  apply_error=
  if [ ! -f "$path" ]; then apply_error="no file ${fault_file[$i]}"; return 1; fi
  # The x keeps the file's trailing newlines through the substitution.
  content="$(cat -- "$path"; printf x)"
  content="${content%x}"
  if [[ $content != *"$from"* ]]; then
    apply_error="original text not found"; return 1
  fi
  if [ "${content%%"$from"*}" != "${content%"$from"*}" ]; then
    apply_error="original text found more than once"; return 1
  fi
  printf '%s' "${content%%"$from"*}${fault_to[$i]}${content#*"$from"}" >"$path"
}

# Copies the pristine file of fault $1 from the tree in $3 back into the tree
# in $2; a fresh modification time again, so the next build undoes the
# fault's objects.
restore_fault() {
  cat -- "$3/${fault_file[$1]}" >"$2/${fault_file[$1]}"
}

# Whether fault $1 applies to the tree in $2, tried on a copy of its file
# under the scratch folder $3 (removed again); apply_error says why not.
fault_applies() {
  local i="$1" tree="$2" probe="$3" rc=0
  mkdir -p "$probe/$(dirname "${fault_file[$i]}")"
  if [ -f "$tree/${fault_file[$i]}" ]; then
    cp "$tree/${fault_file[$i]}" "$probe/${fault_file[$i]}"
  fi
  apply_fault "$i" "$probe" || rc=$?
  rm -rf "$probe"
  return "$rc"
}
