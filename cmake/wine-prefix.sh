#!/bin/sh
# Makes the Wine prefix that KEVRA_WINEPREFIX names ready for the tests and benchmarks:
# made (or brought up to date) by wineboot, and with no debugger to start when a program
# crashes. Wine's own debugger waits, or itself crashes, on a crashed program and keeps
# it alive until a time limit kills it; without one a crash ends the program at once,
# with "wine: Unhandled ..." on its error output and the exception's low byte as status.
: "${KEVRA_WINEPREFIX:?KEVRA_WINEPREFIX names the Wine prefix}"
run="$(dirname "$0")/wine-run.sh"
"$run" wineboot -i >/dev/null 2>&1 || true
"$run" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
  /v Debugger /t REG_SZ /d false /f >/dev/null 2>&1
