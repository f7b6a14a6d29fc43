#!/usr/bin/env bash
# The x64 setup program under Wine, in a fresh prefix of its own:
#   1. a silent per-user install: files, shortcuts, Add/Remove Programs entry;
#      the installed ygz.exe logs in against ygz-service and shows the board;
#   2. a newer version installed over it keeps the databases, the remembered
#      login, a draft, a history row and the edited ygz.ini, and runs;
#   3. a silent uninstall removes the program and its entry, keeps the data;
#   4. an all-users install gives each user databases in their own folder;
#   5. the setup's first page, shown and photographed.
# Screenshots go to BUILD/screenshots/installer_*.png.
#   installer_test.sh BUILD_DIR VERSION SERVICE_EXE CLI_EXE
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$1 version=$2 service_exe=$3 cli=$4
: "${DISPLAY:?no X display: run the Windows tests through scripts/test.sh, which starts one}"
setup=$build/installer/ygz-setup-$version-x64.exe
[ -f "$setup" ] || { echo "no $setup: scripts/build.sh win64 makes it" >&2; exit 1; }
[ -x "$cli" ] || { echo "no ygz-cli at $cli (build the host preset first)" >&2; exit 1; }

work=$build/installer-test
shots=$build/screenshots
# The prefix links Desktop and the like into HOME, and Wine's menu builder
# would copy shortcuts into the desktop's menus: keep both inside the test.
export HOME=$work/home
export WINEPREFIX=$work/wineprefix
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
. "$root/scripts/wine-env.sh"

client_pid=
cleanup() {
  "$YGZ_WINESERVER" -k > /dev/null 2>&1 || true
  "$root/scripts/service-fixture.sh" stop "$work/service" || true
}
rm -rf "$work"
mkdir -p "$HOME" "$shots"
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect_file() { [ -e "$1" ] || fail "missing: $1"; }
expect_no_file() { [ ! -e "$1" ] || fail "still there: $1"; }
sql() { sqlite3 -batch "$@"; }

"$root/scripts/wine-prefix.sh" "$WINEPREFIX"
echo "prefix ready (at ${SECONDS}s)"
"$root/scripts/service-fixture.sh" start "$work/service" "$service_exe"
port=$(cat "$work/service/port")
service=http://127.0.0.1:$port

drive=$WINEPREFIX/drive_c
user=$(ls "$drive/users" | grep -vx Public | head -n 1)
profile=$drive/users/$user
inst=$profile/AppData/Local/Programs/ygz
menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/运格栈"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ygz'

# Runs a setup silently; wine returns when it is done.
run_silent() {
  ygz_wine "$@" > /dev/null 2>&1 || fail "$* ended with $?"
}

# Runs an uninstaller silently and waits until every process of the prefix
# is done: it continues from a copy of itself.
run_uninstall() {
  run_silent "$1" /S
  "$YGZ_WINESERVER" -w
}

# The text value NAME of the uninstall entry under ROOT (HKCU or HKLM), read
# from an export (reg query prints in the console's code page).
reg_value() {
  rm -f "$work/entry.reg"
  (cd "$work" && ygz_wine reg export "$1\\$key" entry.reg /y > /dev/null 2>&1) || return 0
  iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' |
    sed -n "s/^\"$2\"=\"\(.*\)\"$/\1/p" | sed -e 's/\\"/"/g' -e 's/\\\\/\\/g'
}

expect_entry() { # ROOT VERSION FOLDER(Windows)
  [ "$(reg_value "$1" DisplayName)" = "运格栈" ] || fail "$1 entry: DisplayName"
  [ "$(reg_value "$1" DisplayVersion)" = "$2" ] || fail "$1 entry: DisplayVersion is not $2"
  [ -n "$(reg_value "$1" Publisher)" ] || fail "$1 entry: no Publisher"
  [ "$(reg_value "$1" DisplayIcon)" = "$3\\ygz.exe,0" ] || fail "$1 entry: DisplayIcon"
  [ "$(reg_value "$1" UninstallString)" = "\"$3\\uninstall.exe\"" ] || fail "$1 entry: UninstallString"
}

expect_no_entry() {
  if ygz_wine reg query "$1\\$key" > /dev/null 2>&1; then fail "the $1 uninstall entry is still there"; fi
}

# Points the installed ygz.ini at the test's service.
use_test_service() {
  sed -i -e "s|^ServiceUrl=.*|ServiceUrl=$service|" -e "s|^WebUrl=.*|WebUrl=$service|" \
    -e "s|^UpdateUrl=.*|UpdateUrl=$service|" "$1/ygz.ini"
}

# The requests of the given reqType pattern the service has seen: "2" is
# the login, "3", "15" and "17" the board's feed.
requests() { curl -sf "$service/_control/requests" | { grep -Eo "\"reqType\" *: *\"($1)\"" || true; } | wc -l; }

# Starts the installed ygz.exe and waits for a window of at least WIDTH
# pixels; its id is left in $window.
start_client() { # FOLDER WIDTH
  # exec keeps the pid, which xdotool finds the windows by.
  (cd "$1" && LANG=$YGZ_WINE_LOCALE LC_ALL=$YGZ_WINE_LOCALE exec "$YGZ_WINE" ygz.exe > "$work/ygz.out" 2>&1) &
  client_pid=$!
  window=
  for _ in $(seq 1 600); do
    for id in $(xdotool search --onlyvisible --pid "$client_pid" 2> /dev/null); do
      # A window may go between the search and this question.
      width=$(xdotool getwindowgeometry --shell "$id" 2> /dev/null | sed -n 's/^WIDTH=//p') || true
      if [ "${width:-0}" -ge "$2" ]; then
        window=$id
        return 0
      fi
    done
    kill -0 "$client_pid" 2> /dev/null || fail "ygz.exe ended early; see $work/ygz.out"
    sleep 0.1
  done
  fail "no window of ygz.exe at least $2 pixels wide"
}

stop_client() {
  "$YGZ_WINESERVER" -k > /dev/null 2>&1 || true
  wait "$client_pid" 2> /dev/null || true
}

# Waits for the board: a login at the service, the wide main window and
# its feed requests.
expect_board() { # FOLDER SCREENSHOT
  local logins feeds
  logins=$(requests 2)
  feeds=$(requests '3|15|17')
  start_client "$1" 800
  for _ in $(seq 1 100); do
    [ "$(requests 2)" -gt "$logins" ] && break
    sleep 0.1
  done
  [ "$(requests 2)" -gt "$logins" ] || fail "ygz.exe did not log in"
  for _ in $(seq 1 100); do
    [ "$(requests '3|15|17')" -gt "$feeds" ] && break
    sleep 0.1
  done
  [ "$(requests '3|15|17')" -gt "$feeds" ] || fail "the board asked for no listings"
  sleep 1  # its rows are painted
  import -window "$window" "$shots/$2.png"
  stop_client
}

echo "== 1. silent per-user install of $version (at ${SECONDS}s)"
run_silent "$setup" /S
for f in ygz.exe ygz.ini uninstall.exe help/index.html help/style.css; do expect_file "$inst/$f"; done
expect_file "$menu/运格栈.lnk"
expect_file "$menu/卸载 运格栈.lnk"
expect_file "$profile/Desktop/运格栈.lnk"
winfolder="C:\\users\\$user\\AppData\\Local\\Programs\\ygz"
grep -qxF "InstallFolder=$winfolder\\"$'\r' "$inst/ygz.ini" || fail "ygz.ini does not point the databases at $winfolder"
expect_entry HKCU "$version" "$winfolder"
expect_no_entry HKLM

# A remembered login with automatic login, and not a first start (as scripts/run.sh).
use_test_service "$inst"
"$cli" db init "$inst" --presets > /dev/null
"$cli" db remember "$inst" demo demo123 --auto
touch "$inst/cdd.txt"
expect_board "$inst" installer_installed_board

echo "== 2. a newer version over it keeps the user's data (at ${SECONDS}s)"
newer=$(echo "$version" | awk -F. '{print $1 "." $2 "." $3 + 1}')
sql "$inst/ygz.db3" "INSERT INTO Draftbox(id, fromplace, toplace, content) VALUES(7, '郑州', '洛阳', '草稿：钢材30吨');
  INSERT INTO t_history(MsgType, startCity, endCity, Content, Userid) VALUES(1, '郑州', '广州', '历史：家具一车', 10001);"
login_row="SELECT LoginName, LoginPass, IsNotRememberPass, IsNotAutoLogin FROM Users"
remembered=$(sql "$inst/ygz.db3" "$login_row")
[[ $remembered == demo\|?* ]] || fail "no remembered login before the upgrade: $remembered"
"$root/scripts/build-installer.sh" win64 "$newer" "$work/newer" > /dev/null
run_silent "$work/newer/ygz-setup-$newer-x64.exe" /S
expect_entry HKCU "$newer" "$winfolder"
[ "$(sql "$inst/ygz.db3" "SELECT content FROM Draftbox WHERE id = 7")" = "草稿：钢材30吨" ] || fail "the draft is gone"
[ "$(sql "$inst/ygz.db3" "SELECT Content FROM t_history WHERE endCity = '广州'")" = "历史：家具一车" ] ||
  fail "the history row is gone"
[ "$(sql "$inst/ygz.db3" "$login_row")" = "$remembered" ] || fail "the remembered login is gone"
grep -qF "ServiceUrl=$service" "$inst/ygz.ini" || fail "the upgrade replaced the user's ygz.ini"
expect_board "$inst" installer_upgraded_board

echo "== 3. silent uninstall keeps the user's data (at ${SECONDS}s)"
run_uninstall "$inst/uninstall.exe"
for f in ygz.exe ygz.ini uninstall.exe Update.exe ygz.txt help; do expect_no_file "$inst/$f"; done
expect_no_file "$menu"
expect_no_file "$profile/Desktop/运格栈.lnk"
expect_no_entry HKCU
for f in ygz.db3 ygz1.db3 cdd.txt; do expect_file "$inst/$f"; done
[ "$(sql "$inst/ygz.db3" "SELECT count(*) FROM Draftbox WHERE id = 7")" = 1 ] || fail "the uninstall lost the draft"

echo "== 3b. a folder of the user's choice, with a Chinese name (at ${SECONDS}s)"
chosen=$profile/软件/运格栈
run_silent "$setup" /S "/D=C:\\users\\$user\\软件\\运格栈"
expect_file "$chosen/ygz.exe"
# ygz.ini is UTF-8, as the program reads it.
grep -qxF "InstallFolder=C:\\users\\$user\\软件\\运格栈\\"$'\r' "$chosen/ygz.ini" ||
  fail "ygz.ini does not name the chosen folder in UTF-8"
expect_entry HKCU "$version" "C:\\users\\$user\\软件\\运格栈"
run_uninstall "$chosen/uninstall.exe"
expect_no_file "$chosen"
expect_no_entry HKCU

echo "== 4. all users: the program in Program Files, the databases in each user's folder (at ${SECONDS}s)"
progfiles="$drive/Program Files/ygz"
data=$profile/AppData/Local/ygz
run_silent "$setup" /S /ALLUSERS
for f in ygz.exe ygz.ini uninstall.exe; do expect_file "$progfiles/$f"; done
expect_file "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/运格栈/运格栈.lnk"
grep -qxF 'InstallFolder=%LOCALAPPDATA%\ygz\'$'\r' "$progfiles/ygz.ini" || fail "all users: no per-user install folder"
expect_entry HKLM "$version" 'C:\Program Files\ygz'
expect_no_entry HKCU
use_test_service "$progfiles"
start_client "$progfiles" 200  # the login dialog: the databases are ready by then
stop_client
for f in ygz.db3 ygz1.db3 cdd.txt; do expect_file "$data/$f"; done
expect_no_file "$progfiles/ygz.db3"
run_uninstall "$progfiles/uninstall.exe"
expect_no_file "$progfiles"
expect_no_entry HKLM
expect_file "$data/ygz.db3"
expect_no_file "$data/Update.exe"  # written afresh at every start, so not the user's

echo "== 5. the setup's first page (at ${SECONDS}s)"
(LANG=$YGZ_WINE_LOCALE LC_ALL=$YGZ_WINE_LOCALE exec "$YGZ_WINE" "$setup" > /dev/null 2>&1) &
setup_pid=$!
page=
for _ in $(seq 1 300); do
  for id in $(xdotool search --onlyvisible --pid "$setup_pid" 2> /dev/null); do
    [ "$(xdotool getwindowname "$id" 2> /dev/null || true)" = "运格栈 $version 安装" ] && page=$id
  done
  [ -n "$page" ] && break
  sleep 0.1
done
[ -n "$page" ] || fail "the setup showed no page titled \"运格栈 $version 安装\""
sleep 1
import -window "$page" "$shots/installer_first_page.png"
"$YGZ_WINESERVER" -k > /dev/null 2>&1 || true
wait "$setup_pid" 2> /dev/null || true
echo "passed; screenshots in $shots/installer_*.png"
