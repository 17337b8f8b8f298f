#!/bin/sh
# Runs a Windows program under Wine with code page 936, in the Wine prefix that
# KEVRA_WINEPREFIX names (the build's own, set by the toolchain file).
: "${KEVRA_WINEPREFIX:?KEVRA_WINEPREFIX names the Wine prefix}"
export WINEPREFIX="$KEVRA_WINEPREFIX"
# Wine takes the ANSI code page from the locale's language (zh_CN gives 936) and the
# character set of the Unix file names from its encoding. With UTF-8 a file name may
# hold characters that GBK lacks (Korean, emoji), as it may on Windows; with GBK Wine
# could neither create nor find such a file.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer dialogs when the prefix is first made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec /usr/lib/wine/wine64 "$@"
