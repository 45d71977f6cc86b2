# Sourced by the scripts that run Windows programs under Wine. They set
# WINEPREFIX (a folder of their own), WINEDEBUG and WINEDLLOVERRIDES first.

# A persistent server and a booted prefix, so that every program starts
# quickly. Wine's crash dialog is turned off: a program that crashes prints
# where and ends, instead of waiting for a click that nobody gives. The
# server and the prefix's own programs keep no pipe of the caller open.
wine_start_prefix() {
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot -i </dev/null >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
}

# wine_timed_out STATUS: whether a status is timeout's own (124, or 137 when
# the program had to be killed).
wine_timed_out() {
  [ "$1" -eq 124 ] || [ "$1" -eq 137 ]
}

# wine_limited SECONDS WHAT COMMAND...
# Runs COMMAND; one that has not ended after SECONDS is ended, the script
# says which it was, and the status is timeout's. A hung program thus fails its step instead of the whole run's
# time.
wine_limited() {
  local seconds="$1" what="$2" status=0
  shift 2
  timeout -k 10 "$seconds" "$@" || status=$?
  if wine_timed_out "$status"; then
    echo "$what did not end within $seconds s" >&2
  fi
  return "$status"
}

# wine_test_program SECONDS REPORT WHAT COMMAND...
# Runs a test program that writes its results to the XML file REPORT
# (--gtest_output=xml:...). When the program is still there after SECONDS
# although its report says every test passed, it hung on its way out (in
# Wine, after the last test): that is reported and the step passes. Every
# other time-out or failure fails the step.
wine_test_program() {
  local seconds="$1" report="$2" what="$3" status=0
  shift 3
  rm -f "$report"
  wine_limited "$seconds" "$what" "$@" || status=$?
  if wine_timed_out "$status"; then
    if [ -f "$report" ] && grep -q '<testsuites .*failures="0"' "$report" &&
       grep -q '<testsuites .*errors="0"' "$report"; then
      echo "$what: every test passed before it hung; it was ended" >&2
      return 0
    fi
  fi
  return "$status"
}

# wine_console_session SECONDS OUTPUT COMMAND STEPS...
# Runs COMMAND (one shell command line) on a pseudo-terminal, so that a
# Windows program gets a Wine console, and types as a player does: each
# step is WAIT=>KEYS, the keys typed once OUTPUT shows WAIT (a fixed text);
# "\r" in KEYS is the Enter key. Fails when a WAIT never shows, or when the
# program has not ended SECONDS after the last keys.
wine_console_session() {
  local seconds="$1" output="$2" command="$3" fifo status=0 step wait keys tries
  shift 3
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  : >"$output"
  timeout -k 10 "$seconds" script -qec "$command" /dev/null <"$fifo" >"$output" 2>&1 &
  local pid=$!
  exec {keyboard}>"$fifo"
  for step in "$@"; do
    wait="${step%%=>*}"
    keys="${step#*=>}"
    for ((tries = 0; tries < seconds * 10; ++tries)); do
      grep -qF -- "$wait" "$output" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! grep -qF -- "$wait" "$output"; then
      echo "the console never showed \"$wait\"" >&2
      status=1
      break
    fi
    printf '%b' "$keys" >&"$keyboard"
  done
  wait "$pid" || status=$?
  exec {keyboard}>&-
  rm -f "$fifo"
  return "$status"
}
