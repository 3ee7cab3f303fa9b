#!/usr/bin/env bash
# Tries the Windows installer as a user would, under Wine:
#   - installs it silently (/S) into a new Wine prefix;
#   - starts the installed program on a private X server with Qt's windows platform and
#     a window manager, opens the main window and every tool window from the keyboard,
#     and captures each into docs/screenshots/windows/ (VELMORA_WINDOWS_SHOTS to change);
#   - types formulas into the molar-mass window and reads the results back through the
#     clipboard, as on Linux;
#   - checks that the record files were made in the per-user folder, filled from the
#     starter files;
#   - uninstalls silently and checks that the program is gone and the records are not.
# Usage: tools/windows-installer-test.sh build-windows/velmora-<version>-setup.exe
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$(realpath "$1")
# The record files, as the build that made the installer read them from their declaration.
record_files=$(cat "$(dirname "$setup")/record-files.txt") \
    || { echo "installer test: no record-files.txt beside $1" >&2; exit 1; }
shots=$(realpath -m "${VELMORA_WINDOWS_SHOTS:-docs/screenshots/windows}")
mkdir -p build-windows "$shots"
work=$(mktemp -d "$PWD/build-windows/installer-test.XXXXXX")
say() { echo "installer test: $*"; }
fail() {
    echo "installer test: FAILED: $*" >&2
    exit 1
}

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=
wm_pid=
program_pid=
# Under set -e a failed kill here (a helper already gone) would end the script there, with
# status 1 after a passed test and the prefix left behind: each kill may fail.
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

say "new Wine prefix"
DISPLAY= wineboot --init >/dev/null 2>&1
wineserver -w

say "silent install of $(basename "$setup")"
DISPLAY= wine "$setup" /S
wineserver -w
program_dir="$WINEPREFIX/drive_c/Program Files/Velmora"
for file in velmora.exe uninstall.exe helpfiles/aide.htm translations/qtbase_fr.qm \
    $(sed 's|^|starter/|' <<<"$record_files") COPYING.txt; do
    [ -f "$program_dir/$file" ] || fail "the installer did not put $file in Program Files"
done
[ -n "$(find "$WINEPREFIX/drive_c" -iname 'Velmora.lnk' -path '*Start Menu*')" ] \
    || fail "no Start-menu entry"
# The starter files are read-only for Windows, not only for Unix.
for name in $record_files; do
    attributes=$(DISPLAY= wine cmd /c attrib "C:\\Program Files\\Velmora\\starter\\$name" | tr -d '\r')
    case "$attributes" in
    *R*) ;;
    *) fail "the starter file $name is not read-only: $attributes" ;;
    esac
done

# Wine's desktop started above without a display would keep every later window off
# screen: end it before the program starts on the X server.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# A private X server; the window manager gives the keyboard to the window in front.
display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!

say "starting the installed program"
wine 'C:\Program Files\Velmora\velmora.exe' >/dev/null 2>&1 &
program_pid=$!
# Asked again and again: a search dies on the windows Wine makes and drops while starting.
main=
for _ in $(seq 240); do
    main=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1 || true)
    [ -n "$main" ] && break
    sleep 0.5
done
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main"
xdotool windowsize --sync "$main" 1200 900 >/dev/null 2>&1 || true
sleep 2

shot() {
    import -window root "$shots/$1.png"
}

# Every record file is in the user's folder and holds the starter records.
user_data=$(find "$WINEPREFIX/drive_c/users" -ipath '*/AppData/Local/Velmora' -type d | head -n 1)
[ -n "$user_data" ] || fail "no Velmora folder in the user's AppData\\Local"
for name in $record_files; do
    [ -s "$user_data/$name" ] || fail "$name missing or empty in $user_data"
    cmp -s "$user_data/$name" "$program_dir/starter/$name" \
        || fail "$name differs from the starter file"
    [ ! -e "$program_dir/$name" ] || fail "$name was written in Program Files"
done
say "record files filled in ${user_data#"$WINEPREFIX/"}"

shot MDIfrmVelmora
previous=$shots/MDIfrmVelmora.png

# Opens a tool window with the keys a user would press, captures it, checks that the
# screen changed, and closes it with Ctrl+W (Escape for the About box).
open_tool() {
    local name=$1
    shift
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --delay 150 "$@"
    sleep 2
    shot "$name"
    if [ "$(compare -metric AE "$previous" "$shots/$name.png" null: 2>&1 || true)" = 0 ]; then
        fail "$name: nothing changed on screen after $*"
    fi
    say "opened $name"
}
close_tool() {
    xdotool key "${1:-ctrl+w}"
    sleep 1
}

open_tool frmTab_Per_Prop_Atom ctrl+F1 && close_tool
open_tool frmTendances alt+t t && close_tool
open_tool frmIsotopes alt+t i && close_tool
open_tool frmConst ctrl+F2 && close_tool
open_tool frmPK ctrl+F3 && close_tool
open_tool frmRedox ctrl+F4 && close_tool
open_tool frmPrepa alt+o p && close_tool
open_tool frmCalculComp ctrl+F6 && close_tool
open_tool frmMiscibilite ctrl+F7 && close_tool
open_tool frmPropSolv ctrl+F8 && close_tool
open_tool frmSpect ctrl+F9 && close_tool
open_tool frmPress alt+d f p && close_tool
open_tool frmNRJ alt+d f e && close_tool
open_tool frmDBConst alt+b c && close_tool
open_tool frmDBPK alt+b a && close_tool
open_tool frmDBRedox alt+b p && close_tool
open_tool frmPH alt+l p && close_tool
open_tool frmTitrage alt+l t && close_tool
open_tool frmNernst alt+l l && close_tool
open_tool frmSolution alt+l s && close_tool
open_tool frmGaz alt+l g && close_tool
open_tool frmEquation alt+l q && close_tool
open_tool frmRadio alt+l d && close_tool
open_tool frmAbout alt+question p && close_tool Escape

# The molar-mass window, as on Linux: the formula box has the keyboard after opening.
open_tool frmCalculMA ctrl+F5
check_mass() {
    local formula=$1 expected=$2
    xdotool key ctrl+a
    xdotool type --delay 60 "$formula"
    xdotool key Return Tab ctrl+a ctrl+c shift+Tab
    sleep 0.5
    local result
    result=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$result" = "$expected" ] || fail "molar mass of $formula: '$result', expected '$expected'"
    say "molar mass of $formula = $result"
}
check_mass 'Ca(OH)2' '74.0926'
check_mass 'CuSO4.5H2O' '185.6245'
check_mass 'H2O' '18.0152'
shot frmCalculMA
close_tool

kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=
wineserver -k 2>/dev/null || true

say "silent uninstall"
DISPLAY= wine 'C:\Program Files\Velmora\uninstall.exe' /S
wineserver -w
# The uninstaller copies itself away and runs from there: wait until it is done.
for _ in $(seq 100); do [ -e "$program_dir/velmora.exe" ] || break; sleep 0.2; done
[ ! -e "$program_dir" ] || fail "the uninstaller left $(ls "$program_dir")"
[ -z "$(find "$WINEPREFIX/drive_c" -iname 'Velmora.lnk')" ] || fail "the Start-menu entry is still there"
for name in $record_files; do
    [ -s "$user_data/$name" ] || fail "uninstalling removed the user's $name"
done
say "passed: installed, every window opened, records kept after uninstalling"
