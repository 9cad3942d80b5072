#!/usr/bin/env bash
# What a person expects of the window, under Xvfb with real events: an asked --scale that does
# not fit the display is reduced, and said once; after a reset of the mouse driver its pointer
# is where the host pointer is; F12 prints the screenshot's path; the title and the shots
# follow the editor while it runs inside the shell; closing the window during an interactive
# host shell leaves none of its jobs behind.
# Usage: xvfb_conventions.sh PROBE PROGRAM_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
probe=$(realpath "$1")
program_dir=$(realpath "$2")
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool python3
startDisplay   # 1024x768: 1280x960 does not fit

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }
typeText() { xdotool type --delay 60 "$1"; sleep 0.2; }
waitForEnd() {
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    wait "$1"
}
windowNamed() { timeout 20 xdotool search --sync --name "$1" | head -1; }

# The probe at --scale 2 on a display of 1024x768.
mkdir "$work/probe" && cd "$work/probe"
"$probe" --scale 2 >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(windowNamed '^Window probe$')
[ -n "$wid" ] || { echo "FAIL: no probe window"; cat stderr.txt; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.5
size=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$size" = 640x480 ] || fail "--scale 2 on 1024x768 opened a window of $size, not 640x480"
[ "$(grep -c 'does not fit the display' stderr.txt)" = 1 ] ||
    fail "the reduced scale is not said once: $(cat stderr.txt)"

# The pointer at (100, 50); "#" resets the driver, "?" logs where the driver's pointer is.
xdotool mousemove --window "$wid" 100 50
sleep 0.3
key numbersign
sleep 0.3
key question
sleep 0.3
grep -qx 'at 100 50' mouse.log 2>/dev/null ||
    fail "after a reset of the driver its pointer is at $(grep at mouse.log | tail -1), not at the host pointer (100 50)"

key F12
sleep 0.5
shot=$(ls probe-*.png 2>/dev/null | head -1)
[ -n "$shot" ] || fail "F12 saved no probe-*.png"
grep -qx "$probe: screenshot saved to $work/probe/$shot" stderr.txt ||
    fail "F12 did not print the screenshot's path: $(cat stderr.txt)"
key ctrl+q
waitForEnd "$childPid"
childPid=""

# The shell, the editor inside it, and an interactive host shell closed with the window.
mkdir "$work/shell" && cd "$work/shell"
cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" .
printf '1\r\n0\r\n"default"\r\n0\r\n15\r\n' >TX30.CFG
SHELL=/bin/bash HOME="$work/shell" ./TX30.EXE --scale 1 >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(windowNamed '^Tolvex 3.0$')
[ -n "$wid" ] || { echo "FAIL: no shell window"; cat stderr.txt; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 3          # the big font is captured, the report waits for a key
key Return
sleep 1.5
key p
sleep 4          # the press animation and the editor's intro
name=$(xdotool getwindowname "$wid")
[ "$name" = "Drawlet 3.0" ] || fail "the title is '$name' while the editor runs, not 'Drawlet 3.0'"
key F12
sleep 0.5
ls drawlet3-*.png >/dev/null 2>&1 || fail "F12 in the editor saved no drawlet3-*.png: $(ls)"
grep -q "^\./TX30.EXE: screenshot saved to $work/shell/drawlet3-" stderr.txt ||
    fail "F12 in the editor: $(cat stderr.txt)"
key Escape
sleep 4          # back in the shell: the Program Runner opens on the desktop
name=$(xdotool getwindowname "$wid")
case $name in "Tolvex 3.0"*) ;; *) fail "the title is '$name' after the editor, not 'Tolvex 3.0'" ;; esac
key Return       # an empty line: an interactive shell
sleep 2
typeText 'sleep 40 & echo $! > JOB.TXT'
key Return
sleep 1
python3 "$here/close_window.py" "$wid"
waitForEnd "$childPid"
status=$?
childPid=""
[ "$status" = 0 ] || fail "closing the window during a host shell: status $status"
job=$(cat JOB.TXT 2>/dev/null)
if [ -z "$job" ]; then
    fail "the interactive shell did not start the job"
else
    state=$(sed 's/.*) //' "/proc/$job/stat" 2>/dev/null | cut -c1)
    if [ -n "$state" ] && [ "$state" != Z ]; then
        fail "the job 'sleep 40 &' survived the window"
        kill "$job" 2>/dev/null
    fi
fi

[ "$failures" = 0 ] && echo "window conventions: passed"
exit $((failures > 0))
