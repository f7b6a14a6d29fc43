#!/usr/bin/env bash
# Sets up the machine (packages, Windows dependencies) and builds the given
# presets (default: host win64); a Windows preset also gets its setup program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
presets=("$@")
((${#presets[@]})) || presets=(host win64)
for p in "${presets[@]}"; do
  case $p in
    win64) bash scripts/build-windows-deps.sh x86_64-w64-mingw32 ;;
    win32) bash scripts/build-windows-deps.sh i686-w64-mingw32 ;;
  esac
  cmake --preset "$p" > /dev/null
  cmake --build --preset "$p"
  case $p in
    win64 | win32) bash scripts/build-installer.sh "$p" ;;
  esac
done
