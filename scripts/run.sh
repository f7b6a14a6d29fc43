#!/usr/bin/env bash
# Sets up, builds and runs ygz.exe under Wine against ygz-service on
# 127.0.0.1, logged in as the demo account. On a machine without a display it
# runs on a private Xvfb display and writes a screenshot to
# build/screenshots/ygz.png after YGZ_RUN_SECONDS (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/build.sh host win64
. scripts/wine-env.sh
. scripts/xvfb.sh

run=$root/build/run
port=${YGZ_PORT:-18080}
mkdir -p "$run/app" "$run/markers" "$root/build/screenshots"
export WINEPREFIX=$run/wineprefix
bash scripts/wine-prefix.sh "$WINEPREFIX"
cp "$root/build/win64/src/main/ygz.exe" "$run/app/"

winpath() { echo "Z:$1" | tr / '\\'; }
cat > "$run/app/ygz.ini" <<INI
[service]
ServiceUrl=http://127.0.0.1:$port
WebUrl=http://127.0.0.1:$port
UpdateUrl=http://127.0.0.1:$port
ServiceHotline=400-611-5656
[tools]
ExpressUrl=http://127.0.0.1:$port/express
MapScriptUrl=http://127.0.0.1:$port/map/api?v=1.3
NewsUrl=http://127.0.0.1:$port
[paths]
InstallFolder=$(winpath "$run/install")
MarkerFolder=$(winpath "$run/markers")
INI

# The demo account is remembered with automatic login (not a first start, so
# the stored form is read as the dialog stores it).
if [ ! -f "$run/install/ygz.db3" ]; then
  build/host/tools/ygz_cli/ygz-cli db init "$run/install" --presets > /dev/null
  build/host/tools/ygz_cli/ygz-cli db remember "$run/install" demo demo123 --auto
  touch "$run/markers/cdd.txt"
fi

build/host/service/ygz-service --listen "127.0.0.1:$port" --data "$run/service-data" \
  --rate "${YGZ_RATE:-40}" > "$run/service.out" 2> "$run/service.log" &
service_pid=$!
stop_service() { kill "$service_pid" 2> /dev/null || true; }
# The client starts once the service listens and takes a connection.
ready=
for _ in $(seq 1 200); do
  if grep -q '^ygz-service listening on ' "$run/service.out" 2> /dev/null &&
    (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null; then
    ready=1
    break
  fi
  kill -0 "$service_pid" 2> /dev/null || break
  sleep 0.1
done
[ -n "$ready" ] || { echo "ygz-service did not start; see $run/service.log" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo > /dev/null 2>&1; then
  trap 'stop_service; "$YGZ_WINESERVER" -k 2> /dev/null || true' EXIT
  (cd "$run/app" && ygz_wine ygz.exe) || true
else
  ygz_start_display
  trap 'stop_service; ygz_stop_display' EXIT
  (cd "$run/app" && ygz_wine ygz.exe > "$run/ygz.out" 2>&1 &)
  sleep "${YGZ_RUN_SECONDS:-30}"
  import -display "$DISPLAY" -window root "$root/build/screenshots/ygz.png"
  echo "screenshot: build/screenshots/ygz.png"
fi
