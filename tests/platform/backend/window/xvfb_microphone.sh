#!/usr/bin/env bash
# The host microphone feeds the sound card: SDL's disk audio driver plays the part of a
# microphone that hears a square wave (bytes 60 and 190 in turn), and the shell's trace (key M)
# must follow it, with runs on both rows and hardly anything on the silent row 128. The capture
# is open only while the trace listens: closed on the desktop before it, open in it, and closed
# again soon after Esc has left it (the driver holds its input file open while capturing).
# Usage: xvfb_microphone.sh PROGRAM_DIR
set -u
program_dir=$(realpath "$1")
. "$(dirname "$0")/xvfb_display.sh"
requireTools Xvfb convert python3
startDisplay

cp "$program_dir/TX30.EXE" "$program_dir/TX30.BAS" "$work/"
printf '1\r\n0\r\n"default"\r\n0\r\n15\r\n' >"$work/TX30.CFG"
cd "$work"
python3 -c "open('wave.raw','wb').write(bytes(60 if (i // 40) % 2 == 0 else 190 for i in range(8000 * 60)))"
# Each state the script reaches is marked by a shot; the script stays in it a few seconds,
# time enough for the checks below.
cat >mic.script <<'SCRIPT'
wait 300
key Enter
wait 1000
shot desktop.png
wait 4000
key m
wait 1000
shot mic.png
wait 4000
key Esc
wait 500
shot left.png
SCRIPT
(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN=wave.raw exec ./TX30.EXE --scale 1 \
    --script mic.script --limit 60 >stdout.txt 2>stderr.txt) &
childPid=$!

failures=0
fail() { echo "FAIL: $*"; failures=1; }
# Up to 20 s for a condition to hold.
waitFor() { for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done; return 1; }
shown() { [ -s "$1" ]; }
captureOpen() { [ -n "$(find "/proc/$childPid/fd" -lname "$work/wave.raw" 2>/dev/null)" ]; }
captureClosed() { ! captureOpen; }
threads() { ls "/proc/$childPid/task" | wc -l; }
reach() { waitFor shown "$1" || { fail "$1 was not shot"; cat stderr.txt; exit 1; }; }

reach desktop.png
captureClosed || fail "the capture is open on the desktop ($(threads) threads)"
reach mic.png
captureOpen || fail "the capture is not open in the trace"
reach left.png
waitFor captureClosed || fail "the capture is still open after leaving the trace"
kill "$childPid"
wait "$childPid"
status=$?
[ "$status" = 143 ] || fail "ended by SIGTERM with status $status"
[ -s stderr.txt ] && fail "the program printed on stderr: $(cat stderr.txt)"

# Pixels of a row of the shot that are not black.
litOnRow() { convert mic.png -crop "320x1+0+$1" +repage txt:- | tail -n +2 | grep -vc '#000000'; }
high=$(litOnRow 60) low=$(litOnRow 190) silent=$(litOnRow 128)
if [ "$high" -lt 20 ] || [ "$low" -lt 20 ] || [ "$silent" -gt 20 ]; then
    fail "the trace does not follow the wave (rows 60/190/128 lit: $high/$low/$silent)"
fi
[ $failures = 0 ] && echo "the trace follows the microphone, which is open only meanwhile: passed"
exit $failures
