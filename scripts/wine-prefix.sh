#!/usr/bin/env bash
# Creates the Wine prefix given as $1 (or $WINEPREFIX) once and keeps its
# settings current: CJK font replacements and smoothing, no crash dialog, no
# Mono/Gecko prompts. Fast when the prefix has the current settings.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
export WINEPREFIX=${1:-${WINEPREFIX:?give the prefix folder}}
settings=$here/wine/fonts-cjk.reg
stamp=$WINEPREFIX/.ygz-ready
# The stamp names the settings it was made with: changed settings apply to
# prefixes made before.
want=$(sha1sum "$settings" | cut -d' ' -f1)
[ "$(cat "$stamp" 2> /dev/null)" = "$want" ] && exit 0
mkdir -p "$WINEPREFIX"
# Tests start in parallel: one of them creates the prefix, the others wait.
exec 9> "$WINEPREFIX.lock"
flock 9
[ "$(cat "$stamp" 2> /dev/null)" = "$want" ] && exit 0
[ -f "$WINEPREFIX/system.reg" ] || ygz_wine wineboot -i > /dev/null 2>&1 || true
ygz_wine regedit /S "$settings"
"$YGZ_WINESERVER" -w
echo "$want" > "$stamp"
