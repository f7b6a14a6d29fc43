#!/usr/bin/env bash
# Sets up, builds and runs every test: the host tests natively and the
# Windows tests under Wine, on one private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh host win64
. scripts/wine-env.sh
. scripts/xvfb.sh
export WINEPREFIX=$PWD/build/win64/wineprefix
ygz_start_display
status=0
ctest --preset host -j2 || status=1
ctest --preset win64 -j2 || status=1
exit $status
