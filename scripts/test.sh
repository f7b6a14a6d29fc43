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
# Wine's server and its system processes start here, outside ctest's pipes,
# and stay until the display stops: a test that started them would keep its
# output open, and so seem to run, until the last Windows test had ended.
bash scripts/wine-prefix.sh "$WINEPREFIX"
"$YGZ_WINESERVER" -p < /dev/null > /dev/null 2>&1 || true
ygz_wine wineboot < /dev/null > /dev/null 2>&1 || true
status=0
ctest --preset host -j2 || status=1
ctest --preset win64 -j2 || status=1
exit $status
