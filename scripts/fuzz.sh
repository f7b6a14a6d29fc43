#!/bin/sh
# Builds the fuzz preset (clang, libFuzzer, ASan/UBSan) and runs every fuzz
# target for a bounded time. FUZZ_SECONDS sets the time per target.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-120}
cmake --preset fuzz
cmake --build --preset fuzz -j2
targets=$(find build/fuzz -type f -name 'fuzz_*' -perm -u+x | sort)
[ -n "$targets" ] || { echo "no fuzz targets were built" >&2; exit 1; }
status=0
for target in $targets; do
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "== $name ($seconds s)"
  "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$corpus" || status=1
done
exit $status
