# Sourced by the scripts that run Windows programs: the 64-bit Wine loader
# (only wine64 is installed; /usr/bin/wine may not find it) and quiet Wine.
YGZ_WINE=${YGZ_WINE:-/usr/lib/wine/wine64}
[ -x "$YGZ_WINE" ] || YGZ_WINE=$(command -v wine64 || command -v wine)
YGZ_WINESERVER=${YGZ_WINESERVER:-/usr/lib/wine/wineserver}
[ -x "$YGZ_WINESERVER" ] || YGZ_WINESERVER=$(command -v wineserver)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
# Wine takes its locale (code page 936, Chinese system texts such as 确定 and
# 取消) from these; only Wine's commands get them, the host tests keep theirs.
YGZ_WINE_LOCALE=${YGZ_WINE_LOCALE:-zh_CN.UTF-8}
ygz_wine() { LANG=$YGZ_WINE_LOCALE LC_ALL=$YGZ_WINE_LOCALE "$YGZ_WINE" "$@"; }
