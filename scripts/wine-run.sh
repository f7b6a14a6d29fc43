#!/usr/bin/env bash
# ctest's emulator for the Windows build: runs one executable under wine64 in
# the test prefix (WINEPREFIX, set by the tests) on the current DISPLAY.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
: "${WINEPREFIX:?WINEPREFIX is not set}"
: "${DISPLAY:?no X display: run the Windows tests through scripts/test.sh, which starts one}"
"$here/wine-prefix.sh" "$WINEPREFIX"
exec env LANG="$YGZ_WINE_LOCALE" LC_ALL="$YGZ_WINE_LOCALE" "$YGZ_WINE" "$@"
