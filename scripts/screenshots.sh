#!/usr/bin/env bash
# Pictures of the program's main window for the documentation, taken on a private X
# display so that they look the same on every machine: docs/screenshot-linux.png and
# docs/screenshot-windows.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# The window whose title is $1, as an X window id, once it has been shown.
wait_for_window() {
  local title="$1" id
  for _ in $(seq 100); do
    id="$(xwininfo -root -tree | awk -v title="\"$title\":" 'index($0, title) { print $1; exit }')"
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
  echo "the window \"$title\" did not appear" >&2
  return 1
}

linux_screenshot() {
  cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/linux --target kevra -j "$(nproc)"
  build/linux/src/app/kevra &
  local program=$!
  local window
  window="$(wait_for_window "Kevra - 批量歌词下载器")"
  # Let the window finish its first paint before it is captured.
  sleep 1
  import -window "$window" docs/screenshot-linux.png
  kill "$program"
  wait "$program" 2>/dev/null || true
  echo "docs/screenshot-linux.png"
}

# The Windows program under Wine: docs/screenshot-windows.png. Its Wine prefix is its
# own, set to have Wine draw the window frames itself, since the private display has
# no window manager to draw them.
windows_screenshot() {
  local build=build/win64
  local prefix="$root/$build/screenshot-wineprefix"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
  cmake --build "$build" --target kevra -j "$(nproc)"
  KEVRA_WINEPREFIX="$prefix" cmake/wine-run.sh reg add 'HKCU\Software\Wine\X11 Driver' \
    /v Decorated /t REG_SZ /d N /f >/dev/null
  KEVRA_WINEPREFIX="$prefix" cmake/wine-run.sh "$build/src/app/kevra.exe" &
  local program=$!
  local window
  window="$(wait_for_window "Kevra - 批量歌词下载器")"
  sleep 1
  import -window "$window" docs/screenshot-windows.png
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k
  wait "$program" 2>/dev/null || true
  echo "docs/screenshot-windows.png"
}

bash scripts/install-deps.sh
mkdir -p docs
source scripts/display.sh
unset DISPLAY
start_display
linux_screenshot
windows_screenshot
