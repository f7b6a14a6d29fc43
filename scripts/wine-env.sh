# Sourced by the scripts that run Windows programs: the 64-bit Wine loader
# (only wine64 is installed; /usr/bin/wine may not find it) and quiet Wine.
YGZ_WINE=${YGZ_WINE:-/usr/lib/wine/wine64}
[ -x "$YGZ_WINE" ] || YGZ_WINE=$(command -v wine64 || command -v wine)
YGZ_WINESERVER=${YGZ_WINESERVER:-/usr/lib/wine/wineserver}
[ -x "$YGZ_WINESERVER" ] || YGZ_WINESERVER=$(command -v wineserver)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
