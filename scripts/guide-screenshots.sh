#!/usr/bin/env bash
# Takes the user guide's pictures again from the real program: runs the
# Windows test cases that keep screenshots (ctest label "screenshot", and the
# setup program's test for its first page) under Wine on a private Xvfb
# display against ygz-service, copies every picture a page of docs/guide
# names from build/win64/screenshots into docs/guide/images, and builds the
# guide. Run it after windows changed and commit the pictures; the guide's
# build itself never needs Wine or the network.
#   guide-screenshots.sh [--no-run]   (--no-run: copy the pictures there are)
set -euo pipefail
cd "$(dirname "$0")/.."
shots=build/win64/screenshots
if [ "${1:-}" != "--no-run" ]; then
  bash scripts/build.sh host win64
  . scripts/wine-env.sh
  . scripts/xvfb.sh
  export WINEPREFIX=$PWD/build/win64/wineprefix
  ygz_start_display
  bash scripts/wine-prefix.sh "$WINEPREFIX"
  "$YGZ_WINESERVER" -p < /dev/null > /dev/null 2>&1 || true
  ygz_wine wineboot < /dev/null > /dev/null 2>&1 || true
  # Pictures of failed cases are still taken; the copy below names any that
  # is missing.
  ctest --preset win64 -j2 -L screenshot || true
  ctest --preset win64 -R '^installer_test$' || true
fi
missing=()
for name in $(grep -ohE 'images/[A-Za-z0-9_-]+\.png' docs/guide/*.md | sort -u); do
  if [ -f "$shots/${name#images/}" ]; then
    cp "$shots/${name#images/}" "docs/guide/$name"
  else
    missing+=("${name#images/}")
  fi
done
if ((${#missing[@]})); then
  echo "no screenshot for: ${missing[*]} (in $shots)" >&2
  exit 1
fi
cmake --build --preset win64 --target ygz_user_guide
echo "the guide's pictures are in docs/guide/images; the guide in build/win64/src/main/help"
