#!/usr/bin/env bash
# Builds the Linux program and starts it on the desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/linux --target kevra -j "$(nproc)"

program="$root/build/linux/src/app/kevra"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kevra is built ($program) but cannot start: it is a desktop program and" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no desktop to show its" >&2
  echo "window on. Run this command from a desktop session, or with DISPLAY naming an X server." >&2
  exit 1
fi
exec "$program"
