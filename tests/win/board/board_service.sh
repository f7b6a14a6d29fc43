#!/usr/bin/env bash
# Starts or stops the ygz-service the main-window tests talk to (a Linux
# program beside the Wine tests): board_service.sh start|stop SERVICE DIR.
# start writes DIR/port once the service listens; stop ends it.
set -u
action=$1
service=$2
dir=$3
case "$action" in
  start)
    if [ ! -x "$service" ]; then
      echo "ygz-service not built at $service: the main-window tests will skip" >&2
      rm -rf "$dir"
      exit 0
    fi
    rm -rf "$dir"
    mkdir -p "$dir/data"
    setsid "$service" --listen 127.0.0.1:0 --data "$dir/data" --rate 0 > "$dir/out" 2> "$dir/log" < /dev/null &
    echo $! > "$dir/pid"
    for _ in $(seq 1 100); do
      port=$(sed -n 's/^ygz-service listening on .*:\([0-9]*\)$/\1/p' "$dir/out" 2> /dev/null)
      if [ -n "$port" ]; then
        echo "$port" > "$dir/port"
        exit 0
      fi
      sleep 0.1
    done
    echo "ygz-service did not start" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
  stop)
    [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2> /dev/null
    exit 0
    ;;
esac
exit 2
