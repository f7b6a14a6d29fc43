#!/usr/bin/env bash
# Installs the Debian packages the builds and tests need. Idempotent: does
# nothing (and needs no network) when every package is already present.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config file dpkg-dev tcl python3
  g++ clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 mingw-w64-tools
  wine wine64 xvfb openbox x11-utils xdotool nsis
  fonts-wqy-zenhei fonts-noto-cjk locales imagemagick sox curl chromium
  libsqlite3-dev sqlite3 libjsoncpp-dev libcurl4-openssl-dev libssl-dev openssl
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Wine runs the program in a Chinese locale, as its users run Windows.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
