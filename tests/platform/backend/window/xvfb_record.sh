#!/usr/bin/env bash
# Recording in the window, under Xvfb with real events: Shift+F12 starts a GIF in the current
# directory, named as the screenshots are, and Shift+F12 again ends it, the title and stderr
# saying so each time; the GIF reads back whole. A recording still running when the window is
# closed is ended whole. A --record whose writes fail (/dev/full) ends the recording with a
# notice, and the program goes on and ends as ever.
# Usage: xvfb_record.sh PROBE
set -u
here=$(cd "$(dirname "$0")" && pwd)
probe=$(realpath "$1")
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool identify python3
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
key() { xdotool key --clearmodifiers "$@"; }
windowNamed() { timeout 20 xdotool search --sync --name "$1" | head -1; }
titleHas() { xdotool getwindowname "$wid" | grep -q "$1"; }
stderrHas() { grep -q "$1" stderr.txt; }
# The GIF's header and its global colour table.
headerWritten() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt 781 ]; }
waitForEnd() {
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    wait "$1"
}

mkdir "$work/keys" && cd "$work/keys"
"$probe" >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(windowNamed '^Window probe$')
[ -n "$wid" ] || { echo "FAIL: no probe window"; cat stderr.txt; exit 1; }
xdotool windowfocus --sync "$wid"
key shift+F12
waitUntil titleHas "recording probe-.*\.gif" || fail "Shift+F12: the title is '$(xdotool getwindowname "$wid")'"
waitUntil stderrHas "^$probe: recording to $work/keys/probe-[0-9-]*\.gif$" ||
    fail "Shift+F12 did not print the recording's path: $(cat stderr.txt)"
gif=$(ls probe-*.gif 2>/dev/null | head -1)
[ -n "$gif" ] || fail "Shift+F12 made no probe-*.gif: $(ls)"
# The frames of a running recording are in the file once the next one has begun.
waitUntil headerWritten "$gif" || fail "the recording has not begun its file: $(ls -l)"
key shift+F12
waitUntil stderrHas "^$probe: recording saved to $work/keys/$gif$" ||
    fail "the second Shift+F12 did not say where the recording was saved: $(cat stderr.txt)"
waitUntil titleHas "Window probe - $gif" || fail "after Shift+F12 the title is '$(xdotool getwindowname "$wid")'"
size=$(identify -format '%W x %H\n' "$gif" 2>&1 | head -1)
[ "$size" = "640 x 480" ] || fail "the recording does not read as a 640x480 GIF: $size"
[ "$(ls probe-*.gif | wc -l)" = 1 ] || fail "more than one recording: $(ls)"
key ctrl+q
waitForEnd "$childPid"
childPid=""

mkdir "$work/closed" && cd "$work/closed"
"$probe" --record closed.gif >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(windowNamed '^Window probe$')
[ -n "$wid" ] || { echo "FAIL: no probe window with --record"; cat stderr.txt; exit 1; }
waitUntil headerWritten closed.gif || fail "--record closed.gif has not begun its file"
python3 "$here/close_window.py" "$wid"
waitForEnd "$childPid"
status=$?
childPid=""
[ "$status" = 0 ] || fail "the window closed while recording ended with status $status"
grep -qx "$probe: recording saved to $work/closed/closed.gif" stderr.txt ||
    fail "closing the window did not end the recording in order: $(cat stderr.txt)"
[ "$(tail -c 1 closed.gif)" = ";" ] && identify closed.gif >/dev/null 2>&1 ||
    fail "the recording ended by closing the window is not a whole GIF"

mkdir "$work/full" && cd "$work/full"
"$probe" --record /dev/full >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(windowNamed '^Window probe')
[ -n "$wid" ] || { echo "FAIL: no probe window with --record /dev/full"; cat stderr.txt; exit 1; }
xdotool windowfocus --sync "$wid"
waitUntil stderrHas "^$probe: recording stopped: /dev/full: No space left on device$" ||
    fail "--record /dev/full: no notice on stderr: $(cat stderr.txt)"
waitUntil titleHas "recording stopped: /dev/full" || fail "--record /dev/full: the title is '$(xdotool getwindowname "$wid")'"
key F12
waitUntil stderrHas "screenshot saved to" || fail "after the failed recording F12 does nothing: $(cat stderr.txt)"
key ctrl+q
waitForEnd "$childPid"
status=$?
childPid=""
[ "$status" = 0 ] || fail "the program with a failed recording ended with status $status"

[ "$failures" = 0 ] && echo "window recording: all checks passed"
exit $((failures > 0))
