#!/bin/sh
# Builds the fuzz preset (clang, libFuzzer, ASan/UBSan) and runs every fuzz
# target for a bounded time. FUZZ_SECONDS sets the time per target (default
# 120 s); --long runs each target for an hour; --each-reader runs the reply
# fuzzer once for each of its readers (default 600 s each). A target named
# fuzz_X also reads the committed seeds of tests/fuzz/seeds/X when there are
# any.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-120}
each=
case ${1:-} in
  --long) seconds=3600 ;;
  --each-reader) each=1 seconds=${FUZZ_SECONDS:-600} ;;
  "") ;;
  *) echo "usage: scripts/fuzz.sh [--long | --each-reader]" >&2; exit 2 ;;
esac
cmake --preset fuzz
cmake --build --preset fuzz -j2
if [ -n "$each" ]; then
  readers=$(sed -n '/^enum Reader/,/kReaderCount/p' tests/fuzz/reply_path_fuzz.cpp | grep -c '^  k[A-Z].*,')
  status=0
  for reader in $(seq 0 $((readers - 1))); do
    corpus=build/fuzz/corpus/fuzz_reply_path
    mkdir -p "$corpus"
    echo "== fuzz_reply_path, reader $reader ($seconds s)"
    YGZ_FUZZ_READER=$reader build/fuzz/tests/fuzz/fuzz_reply_path -max_total_time="$seconds" -max_len=4096 \
      -timeout=10 -print_final_stats=1 "$corpus" tests/fuzz/seeds/reply_path || status=1
  done
  exit $status
fi
targets=$(find build/fuzz -type f -name 'fuzz_*' -perm -u+x | sort)
[ -n "$targets" ] || { echo "no fuzz targets were built" >&2; exit 1; }
status=0
for target in $targets; do
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=tests/fuzz/seeds/${name#fuzz_}
  [ -d "$seeds" ] || seeds=
  echo "== $name ($seconds s)"
  # shellcheck disable=SC2086 # no seeds folder: no second argument
  "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$corpus" $seeds || status=1
done
exit $status
