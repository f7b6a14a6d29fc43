#!/usr/bin/env bash
# Sets up, builds and runs ygz.exe under Wine against ygz-service on
# 127.0.0.1. On a machine without a display it runs on a private Xvfb display
# and writes a screenshot to build/screenshots/ygz.png after YGZ_RUN_SECONDS
# (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/build.sh host win64
. scripts/wine-env.sh
. scripts/xvfb.sh

run=$root/build/run
mkdir -p "$run" "$root/build/screenshots"
export WINEPREFIX=$root/build/run/wineprefix
bash scripts/wine-prefix.sh "$WINEPREFIX"
cp "$root/build/win64/src/main/ygz.exe" "$run/"

service_pid=""
stop_service() { [ -n "$service_pid" ] && kill "$service_pid" 2> /dev/null || true; }
service=$root/build/host/service/ygz-service
port=${YGZ_PORT:-18080}
if [ -x "$service" ]; then
  "$service" --listen "127.0.0.1:$port" --data "$run/service-data" > "$run/service.log" 2>&1 &
  service_pid=$!
fi
if [ -f "$root/scripts/write-client-ini.sh" ]; then
  bash "$root/scripts/write-client-ini.sh" "$run" "http://127.0.0.1:$port"
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo > /dev/null 2>&1; then
  trap 'stop_service; "$YGZ_WINESERVER" -k 2> /dev/null || true' EXIT
  (cd "$run" && "$YGZ_WINE" ygz.exe) || true
else
  ygz_start_display
  trap 'stop_service; ygz_stop_display' EXIT
  (cd "$run" && "$YGZ_WINE" ygz.exe > "$run/ygz.out" 2>&1 &)
  sleep "${YGZ_RUN_SECONDS:-20}"
  import -display "$DISPLAY" -window root "$root/build/screenshots/ygz.png"
  echo "screenshot: build/screenshots/ygz.png"
fi
