# Sourced: starts a private Xvfb display with openbox (focus and foreground
# need a window manager; its configuration keeps a task-bar strip free) and
# stops both, and the wineserver, on exit.
YGZ_OPENBOX_RC=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/openbox/rc.xml
ygz_start_display() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp > /dev/null 2>&1 &
  YGZ_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do
    xdpyinfo > /dev/null 2>&1 && break
    sleep 0.1
  done
  openbox --config-file "$YGZ_OPENBOX_RC" > /dev/null 2>&1 &
  YGZ_WM_PID=$!
  trap ygz_stop_display EXIT
}

ygz_stop_display() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    WINEPREFIX=$WINEPREFIX "${YGZ_WINESERVER:-wineserver}" -k > /dev/null 2>&1 || true
  fi
  [ -n "${YGZ_WM_PID:-}" ] && kill "$YGZ_WM_PID" 2> /dev/null || true
  [ -n "${YGZ_XVFB_PID:-}" ] && kill "$YGZ_XVFB_PID" 2> /dev/null || true
  wait 2> /dev/null || true
}
