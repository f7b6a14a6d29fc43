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
    # The output file exists before the service starts, so reading it
    # never races the background redirection.
    : > "$dir/stdout"
    setsid "$exe" --listen 127.0.0.1:0 --data "$dir/data" --rate 0 \
      > "$dir/stdout" 2> "$dir/service.log" < /dev/null &
    pid=$!
    echo "$pid" > "$dir/pid"
    for _ in $(seq 1 300); do
      port=$(sed -n 's/^ygz-service listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/stdout" 2> /dev/null || true)
      if [ -n "$port" ]; then echo "$port" > "$dir/port"; exit 0; fi
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    echo "ygz-service did not start (every test that needs it is Not Run); its log:" >&2
    cat "$dir/service.log" >&2 || true
    kill "$pid" 2> /dev/null || true
    rm -f "$dir/pid"
    exit 1
    ;;
  stop)
    [ -f "$dir/pid" ] || exit 0
    kill "$(cat "$dir/pid")" 2> /dev/null || true
    rm -f "$dir/pid" "$dir/port"
    ;;
esac
