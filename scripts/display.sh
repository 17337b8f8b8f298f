# Sourced by the scripts that need an X display: start_display gives them one, a
# private Xvfb server unless DISPLAY already names a working one.
start_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return
  fi
  local number=$((90 + RANDOM % 100))
  Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  KEVRA_XVFB_PID=$!
  export DISPLAY=":$number"
  trap 'kill "$KEVRA_XVFB_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && return
    sleep 0.1
  done
}
