# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
lint_format() {
  note "clang-format: ${#sources[@]} files"
  if ! clang-format --dry-run --Werror "${sources[@]}"; then
    say "clang-format: layout differs; scripts/lint --format rewrites it"
    status=1
  fi
}
