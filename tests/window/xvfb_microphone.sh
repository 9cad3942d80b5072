#!/usr/bin/env bash
# The host microphone feeds the sound card: SDL's disk audio driver plays the part of a
# microphone that hears a square wave (bytes 60 and 190 in turn), and the shell's trace (key M)
# must follow it, with runs on both rows and hardly anything on the silent row 128.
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
cat >mic.script <<'SCRIPT'
wait 300
key Enter
wait 1000
key m
wait 1000
shot mic.png
key Esc
wait 500
SCRIPT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN=wave.raw timeout 60 ./TX30.EXE --scale 1 \
    --script mic.script --limit 0.5 >stdout.txt 2>stderr.txt
status=$?
# Pixels of a row of the shot that are not black.
litOnRow() { convert mic.png -crop "320x1+0+$1" +repage txt:- | tail -n +2 | grep -vc '#000000'; }

failures=0
[ "$status" = 124 ] || { echo "FAIL: status $status"; cat stderr.txt; failures=1; }
if [ -f mic.png ]; then
    high=$(litOnRow 60) low=$(litOnRow 190) silent=$(litOnRow 128)
    if [ "$high" -lt 20 ] || [ "$low" -lt 20 ] || [ "$silent" -gt 20 ]; then
        echo "FAIL: the trace does not follow the wave (rows 60/190/128 lit: $high/$low/$silent)"
        cat stderr.txt
        failures=1
    fi
else
    echo "FAIL: no shot"; failures=1
fi
[ $failures = 0 ] && echo "the trace follows the microphone: passed"
exit $failures
