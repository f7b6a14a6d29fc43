#!/usr/bin/env bash
# Starts or stops a ygz-service for the Windows tests (a ctest fixture).
#   service-fixture.sh start DIR SERVICE_EXE   -> DIR/port holds the port
#   service-fixture.sh stop DIR
# The service listens on a free loopback port with the generator off; its
# output goes to files so that ctest does not wait on it.
set -euo pipefail
action=$1 dir=$2
case $action in
  start)
    exe=$3
    [ -x "$exe" ] || { echo "no ygz-service at $exe (build the host preset first)" >&2; exit 1; }
    "$0" stop "$dir" || true
    rm -rf "$dir" && mkdir -p "$dir"
    setsid "$exe" --listen 127.0.0.1:0 --data "$dir/data" --rate 0 \
      > "$dir/stdout" 2> "$dir/service.log" < /dev/null &
    echo $! > "$dir/pid"
    for _ in $(seq 1 200); do
      port=$(sed -n 's/^ygz-service listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/stdout")
      if [ -n "$port" ]; then echo "$port" > "$dir/port"; exit 0; fi
      sleep 0.1
    done
    echo "ygz-service did not start; its log:" >&2
    cat "$dir/service.log" >&2
    exit 1
    ;;
  stop)
    [ -f "$dir/pid" ] || exit 0
    kill "$(cat "$dir/pid")" 2> /dev/null || true
    rm -f "$dir/pid" "$dir/port"
    ;;
esac
