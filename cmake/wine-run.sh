#!/bin/sh
# Runs a Windows program under Wine with code page 936 (the zh_CN.GBK locale), in the
# Wine prefix that KEVRA_WINEPREFIX names (the build's own, set by the toolchain file).
: "${KEVRA_WINEPREFIX:?KEVRA_WINEPREFIX names the Wine prefix}"
export WINEPREFIX="$KEVRA_WINEPREFIX"
export LANG=zh_CN.GBK LC_ALL=zh_CN.GBK
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer dialogs when the prefix is first made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec /usr/lib/wine/wine64 "$@"
