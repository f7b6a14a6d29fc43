#!/usr/bin/env bash
# Creates the Wine prefix given as $1 (or $WINEPREFIX) once: CJK font
# replacements, no crash dialog, no Mono/Gecko prompts. Fast when it exists.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
export WINEPREFIX=${1:-${WINEPREFIX:?give the prefix folder}}
stamp=$WINEPREFIX/.ygz-ready
[ -f "$stamp" ] && exit 0
mkdir -p "$WINEPREFIX"
# Tests start in parallel: one of them creates the prefix, the others wait.
exec 9> "$WINEPREFIX.lock"
flock 9
[ -f "$stamp" ] && exit 0
"$YGZ_WINE" wineboot -i > /dev/null 2>&1 || true
"$YGZ_WINE" regedit /S "$here/wine/fonts-cjk.reg"
"$YGZ_WINESERVER" -w
touch "$stamp"
