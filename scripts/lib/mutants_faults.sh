# The fault table of scripts/mutants: reads the faults file into arrays and
# picks the faults a run checks. Sourced, not run; needs say (messages.sh).
#
# Reads faults_file; fills fault_id, fault_file, fault_what, fault_from and
# fault_to (one entry a fault, in the file's order), and selected (indices
# into them). A malformed file ends the script with status 2.

fault_id=()
fault_file=()
fault_what=()
fault_from=()
fault_to=()

faults_error() { say "$faults_file:$1: $2"; exit 2; }

# Block being read: its fields, and whether from/to have been seen, since an
# empty replacement is a legitimate value.
b_line=0 b_id='' b_file='' b_what='' b_from='' b_to='' b_has_from=false b_has_to=false

end_block() {
  [ "$b_line" -gt 0 ] || return 0
  [ -n "$b_id" ] || faults_error "$b_line" "block without id:"
  [[ $b_id =~ ^[A-Za-z0-9._-]+$ ]] || faults_error "$b_line" "id '$b_id': use letters, digits, '.', '_' and '-'"
  [ -n "$b_file" ] || faults_error "$b_line" "$b_id: no file:"
  [ -n "$b_what" ] || faults_error "$b_line" "$b_id: no what:"
  if [ "$b_has_from" != true ] || [ -z "$b_from" ]; then faults_error "$b_line" "$b_id: no from:"; fi
  [ "$b_has_to" = true ] || faults_error "$b_line" "$b_id: no to:"
  [ "$b_from" != "$b_to" ] || faults_error "$b_line" "$b_id: to: is the same as from:"
  # Faults belong in the program's own code and the code its tools share
  # (common/), never in the tests.
  case "$b_file" in
    src/*|include/*|common/*) ;;
    *) faults_error "$b_line" "$b_id: file must be under src/, include/ or common/" ;;
  esac
  [[ $b_file != *..* ]] || faults_error "$b_line" "$b_id: file must not contain '..'"
  local i
  for i in "${!fault_id[@]}"; do
    [ "${fault_id[$i]}" != "$b_id" ] || faults_error "$b_line" "id '$b_id' used twice"
  done
  fault_id+=("$b_id")
  fault_file+=("$b_file")
  fault_what+=("$b_what")
  fault_from+=("$b_from")
  fault_to+=("$b_to")
  b_line=0 b_id='' b_file='' b_what='' b_from='' b_to='' b_has_from=false b_has_to=false
}

read_faults() {
  local line key value n=0
  [ -r "$faults_file" ] || { say "Cannot read $faults_file"; exit 2; }
  while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    if [[ $line =~ ^[[:space:]]*$ ]]; then end_block; continue; fi
    [[ $line != '#'* ]] || continue
    [[ $line == *:* ]] || faults_error "$n" "expected 'key: value'"
    key="${line%%:*}"
    value="${line#*:}"
    value="${value# }"
    [ "$b_line" -gt 0 ] || b_line=$n
    case "$key" in
      id|file|what)
        local var="b_$key"
        [ -z "${!var}" ] || faults_error "$n" "$key: given twice in one block"
        printf -v "$var" '%s' "$value" ;;
      from)
        if [ "$b_has_from" = true ]; then b_from+=$'\n'"$value"; else b_from="$value"; fi
        b_has_from=true ;;
      to)
        if [ "$b_has_to" = true ]; then b_to+=$'\n'"$value"; else b_to="$value"; fi
        b_has_to=true ;;
      *) faults_error "$n" "unknown key '$key' (id, file, what, from, to)" ;;
    esac
  done <"$faults_file"
  end_block
  [ ${#fault_id[@]} -gt 0 ] || { say "$faults_file lists no faults"; exit 2; }
}

# The faults to check, as indices into the table, in table order: those whose
# ids are in the arguments, or all of them when there are none. An unknown
# id ends the script with status 2.
select_faults() {
  local want found i
  selected=()
  if [ $# -eq 0 ]; then
    selected=("${!fault_id[@]}")
    return 0
  fi
  for want in "$@"; do
    [ -n "$want" ] || continue
    found=
    for i in "${!fault_id[@]}"; do
      [ "${fault_id[$i]}" = "$want" ] && found=$i
    done
    [ -n "$found" ] || { say "No fault with id '$want' in $faults_file"; exit 2; }
  done
  for i in "${!fault_id[@]}"; do
    for want in "$@"; do
      if [ "${fault_id[$i]}" = "$want" ]; then selected+=("$i"); break; fi
    done
  done
}
