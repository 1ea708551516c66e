# Wall-clock times in microseconds, for the scripts' own figures. Sourced,
# not run.

# Microseconds since the epoch, into the variable named $1; EPOCHREALTIME's
# decimal separator follows the locale, so only its digits are kept.
now_us() { printf -v "$1" '%s' "${EPOCHREALTIME//[!0-9]/}"; }

# Microseconds as seconds with one decimal.
seconds() { printf '%d.%d' $(($1 / 1000000)) $((($1 % 1000000) / 100000)); }
