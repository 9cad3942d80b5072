#!/usr/bin/env bash
# The picture editor's road in a real window under Xvfb, with real key and pointer events:
# the shell's desktop, P, the editor on the same window, a cell painted with the mouse, the
# picture saved as a data file, Q back to the shell, EXIT, Esc to the end with status 0.
# Usage: xvfb_paint_road.sh PROGRAM_DIR
set -u
program_dir=$(realpath "$1")
. "$(dirname "$0")/xvfb_display.sh"
requireTools Xvfb xdotool
startDisplay

cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" "$work/"
printf '1\r\n0\r\n"default"\r\n0\r\n15\r\n' >"$work/TX30.CFG"
cd "$work"
./TX30.EXE --scale 1 >"$work/stdout.txt" 2>"$work/stderr.txt" &
childPid=$!
wid=$(timeout 20 xdotool search --sync --name '^Tolvex 3.0$' | head -1)
[ -n "$wid" ] || { echo "FAIL: no window appeared"; cat "$work/stderr.txt"; exit 1; }
xdotool windowfocus --sync "$wid"

key() { xdotool key --clearmodifiers "$@"; sleep 0.15; }
typeText() { xdotool type --delay 60 "$1"; sleep 0.2; }
# A click at a pixel of mode 13: in the 640x480 window, twice its size, the 320x200 picture
# is sharp by default, each pixel 2 by 2, between black bars of 40 rows.
click13() {
    xdotool mousemove --window "$wid" $(($1 * 2 + 1)) $((40 + $2 * 2 + 1))
    sleep 0.2
    xdotool click 1
    sleep 0.4
}

# Waits for the window's title, which follows the program that runs; a road that cannot get
# there says where it stands instead of waiting for ever.
waitForTitle() { # REGEX WHAT
    for _ in $(seq 300); do
        xdotool getwindowname "$wid" 2>/dev/null | grep -Eq "$1" && return 0
        sleep 0.1
    done
    echo "FAIL: $2 did not come (title: '$(xdotool getwindowname "$wid" 2>/dev/null)')"
    cat "$work/stderr.txt"
    exit 1
}

sleep 3          # the big font is captured, the report waits for a key
key Return
sleep 1.5        # the desktop
key p
waitForTitle '^Drawlet 3.0' "the editor"
sleep 3          # the press animation and the editor's intro
click13 150 76   # "Begin Drawing New"
typeText "3,2"
key Return
sleep 1
click13 5 5      # cell (1, 1) in the current colour 15
key d
sleep 0.5
typeText "PIC.DAT"
key Return
sleep 1
key q
waitForTitle '^Tolvex 3.0' "the shell after the editor"
sleep 2          # the Program Runner opens on the desktop again
typeText "EXIT"
key Return
sleep 1
key Escape
for _ in $(seq 100); do kill -0 "$childPid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$childPid" 2>/dev/null; then
    echo "FAIL: the shell did not end 10 s after EXIT and Esc (title: '$(xdotool getwindowname "$wid" 2>/dev/null)')"
    cat "$work/stderr.txt"
    exit 1
fi
wait "$childPid"
status=$?
childPid=""

failures=0
[ "$status" = 0 ] || { echo "FAIL: the shell ended with status $status"; cat "$work/stderr.txt"; failures=1; }
printf ' 3 , 2 \r\n 15  0  0 \r\n 0  0  0 \r\n' >expected.dat
if ! cmp -s expected.dat PIC.DAT; then
    echo "FAIL: PIC.DAT holds:"; od -c PIC.DAT 2>/dev/null | head; failures=1
fi
[ $failures = 0 ] && echo "the editor's road in the window: passed"
exit $failures
