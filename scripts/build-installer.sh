#!/usr/bin/env bash
# Makes the setup program of a Windows build with NSIS:
#   build-installer.sh PRESET [VERSION] [OUTDIR]
# PRESET win64 gives ygz-setup-VERSION-x64.exe, win32 ygz-setup-VERSION-x86.exe,
# in OUTDIR (default build/PRESET/installer). VERSION defaults to the
# project's version.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=$1
version=${2:-$(sed -n 's/^project(ygz VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}
outdir=${3:-$root/build/$preset/installer}
case $preset in
  win64) arch=x64 triplet=x86_64-w64-mingw32 ;;
  win32) arch=x86 triplet=i686-w64-mingw32 ;;
  *) echo "no installer for the preset $preset" >&2; exit 1 ;;
esac
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "the version must read like 2.1.0, not \"$version\"" >&2; exit 1; }
exe=$root/build/$preset/src/main/ygz.exe
[ -f "$exe" ] || { echo "no $exe: build the $preset preset first" >&2; exit 1; }
mkdir -p "$outdir/stage-$arch"
# Users get the program without its debugging information.
"$triplet-strip" -o "$outdir/stage-$arch/ygz.exe" "$exe"
help=$root/build/$preset/src/main/help
[ -f "$help/index.html" ] || { echo "no user guide in $help: build the $preset preset first" >&2; exit 1; }
out=$outdir/ygz-setup-$version-$arch.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DARCH="$arch" -DEXE="$outdir/stage-$arch/ygz.exe" -DHELP="$help" \
  -DOUTFILE="$out" "$root/installer/ygz.nsi"
echo "$out"
