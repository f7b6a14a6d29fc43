#!/usr/bin/env bash
# Builds SQLite, jsoncpp and GoogleTest for both mingw-w64 targets from
# Debian's source packages into a cache outside the repository
# (YGZ_CACHE, default ~/.cache/ygz). A target whose stamp exists is skipped.
set -euo pipefail

cache=${YGZ_CACHE:-$HOME/.cache/ygz}
src=$cache/src
mkdir -p "$src"

# Only the system's package sources need root; everything else is the user's.
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)

ensure_deb_src() {
  local f=/etc/apt/sources.list.d/debian.sources
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # Same URIs, suites and components as the binary entries.
    if [ -f "$f" ]; then
      sed 's/^Types: deb$/Types: deb-src/' "$f" | "${as_root[@]}" tee /etc/apt/sources.list.d/ygz-deb-src.sources > /dev/null
    else
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${as_root[@]}" tee /etc/apt/sources.list.d/ygz-deb-src.list > /dev/null
    fi
    "${as_root[@]}" apt-get update -qq
  fi
}

fetch_source() { # package, name pattern of the unpacked folder
  local pkg=$1 pattern=$2 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pattern" | head -n 1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$src" && apt-get source -qq "$pkg" > /dev/null 2>&1)
    dir=$(find "$src" -maxdepth 1 -type d -name "$pattern" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "could not unpack the source of $pkg" >&2; exit 1; }
  echo "$dir"
}

sqlite_dir=$(fetch_source sqlite3 'sqlite3-[0-9]*')
jsoncpp_dir=$(fetch_source libjsoncpp 'libjsoncpp-[0-9]*')
gtest_dir=/usr/src/googletest

# The amalgamation is made once by SQLite's own build.
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
  (cd "$sqlite_dir" && ./configure -q > /dev/null && make -s sqlite3.c > /dev/null)
fi

build_target() {
  local triplet=$1
  local prefix=$cache/deps/$triplet
  local stamp=$prefix/.built-v1
  [ -f "$stamp" ] && return 0
  echo "building Windows dependencies for $triplet into $prefix"
  rm -rf "$prefix" "$cache/build/$triplet"
  mkdir -p "$prefix/include" "$prefix/lib" "$cache/build/$triplet"
  local cc=$triplet-gcc-posix cxx=$triplet-g++-posix
  local tc=$cache/build/$triplet/toolchain.cmake
  cat > "$tc" <<TC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER $cc)
set(CMAKE_CXX_COMPILER $cxx)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
TC

  # SQLite: one translation unit, as a static library.
  (cd "$cache/build/$triplet" &&
    $cc -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -c "$sqlite_dir/sqlite3.c" -o sqlite3.o &&
    $triplet-ar rcs "$prefix/lib/libsqlite3.a" sqlite3.o)
  cp "$sqlite_dir/sqlite3.h" "$sqlite_dir/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$sqlite_dir/sqlite3.h" "$prefix/include/"

  cmake -S "$jsoncpp_dir" -B "$cache/build/$triplet/jsoncpp" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$tc" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_STATIC_LIBS=ON -DBUILD_SHARED_LIBS=OFF -DBUILD_OBJECT_LIBS=OFF \
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
    -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DJSONCPP_WITH_CMAKE_PACKAGE=ON > /dev/null
  cmake --build "$cache/build/$triplet/jsoncpp" > /dev/null
  cmake --install "$cache/build/$triplet/jsoncpp" > /dev/null

  cmake -S "$gtest_dir" -B "$cache/build/$triplet/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$tc" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF > /dev/null
  cmake --build "$cache/build/$triplet/googletest" > /dev/null
  cmake --install "$cache/build/$triplet/googletest" > /dev/null

  touch "$stamp"
}

targets=("$@")
((${#targets[@]})) || targets=(x86_64-w64-mingw32 i686-w64-mingw32)
for t in "${targets[@]}"; do build_target "$t"; done
