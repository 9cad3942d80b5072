#!/usr/bin/env bash
# Sharp pixels in a real window under Xvfb. At several window sizes and in two modes, a capture
# of the probe's window must be the headless shot of the same screen with every PC pixel
# repeated the same whole number of times across and down, centred between black bars; Ctrl+F12
# switches between filled and sharp, clicks land on the PC pixel under them, and of the F12
# family only plain F12 saves a screenshot while none reaches the program.
# Usage: xvfb_sharp.sh PROBE
set -u
probe=$(realpath "$1")
. "$(dirname "$0")/xvfb_display.sh"
requireTools Xvfb xdotool import compare convert
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The same screens headless, the pointer (drawn by the probe) at (100, 50) in both modes.
mkdir "$work/headless" "$work/window"
cat >"$work/screens.script" <<'SCRIPT'
wait 300
mouse 100 50 none
wait 100
shot ref12.png
key !
wait 300
mouse 100 50 none
wait 100
shot ref13.png
SCRIPT
(cd "$work/headless" && "$probe" --headless --script "$work/screens.script" --limit 1 >/dev/null 2>&1)

cd "$work/window"
"$probe" --scale 1 >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(timeout 20 xdotool search --sync --name '^Window probe$' | head -1)
[ -n "$wid" ] || { echo "FAIL: no window appeared"; cat stderr.txt; exit 1; }
xdotool windowmove --sync "$wid" 0 0
xdotool windowfocus --sync "$wid"

# What the window must show: REFERENCE with each pixel ACROSS by DOWN window pixels, at X, Y
# of a WIDTHxHEIGHT window of black.
expectSharp() { # REFERENCE WIDTH HEIGHT ACROSS DOWN X Y
    local w h
    w=$(($(identify -format '%w' "$1") * $4)) h=$(($(identify -format '%h' "$1") * $5))
    convert "$1" -sample "${w}x${h}!" -background black -extent "$2x$3-$6-$7" "$work/expected.png"
}
captureMatches() {
    import -window "$wid" "$work/capture.png" 2>/dev/null &&
        [ "$(compare -metric AE "$work/capture.png" "$work/expected.png" null: 2>&1)" = 0 ]
}
# The pointer over PC pixel (100, 50), then the window as expected.
checkSharp() { # WHAT REFERENCE WIDTH HEIGHT ACROSS DOWN X Y
    local what=$1
    shift
    xdotool mousemove --window "$wid" $(($6 + 100 * $4 + $4 / 2)) $(($7 + 50 * $5 + $5 / 2))
    expectSharp "$@"
    waitUntil captureMatches || {
        fail "$what: the window is not $1 at $4 by $5 from ($6, $7)"
        [ -n "${TX30_WINDOW_TEST_KEEP:-}" ] && cp "$work/capture.png" "$work/expected.png" "$TX30_WINDOW_TEST_KEEP/"
    }
}
resize() { xdotool windowsize --sync "$wid" "$1" "$2"; }

# Window sizes and modes; sharp by default in a window at least twice the mode's size.
xdotool key exclam
checkSharp "320x200 in 640x480" ../headless/ref13.png 640 480 2 2 0 40
resize 1000 700
checkSharp "320x200 in 1000x700" ../headless/ref13.png 1000 700 3 3 20 50

# Clicks at the last and the first window pixel of neighbouring PC pixels.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
click $((20 + 3 * 101 + 2)) $((50 + 3 * 51 + 2))
click $((20 + 3 * 102)) $((50 + 3 * 52))
expectedMouse=$'101 51 1\n101 51 0\n102 52 1\n102 52 0'
mouseLogged() { [ "$(cat mouse.log 2>/dev/null)" = "$expectedMouse" ]; }
waitUntil mouseLogged || fail "clicks in sharp: $(tr '\n' ';' <mouse.log), expected $(tr '\n' ';' <<<"$expectedMouse")"

xdotool key exclam # the pattern again, without the clicks' boxes
resize 1024 768
checkSharp "320x200 in 1024x768" ../headless/ref13.png 1024 768 3 3 32 84

# 640x480 in 1024x768 is filled by default; Ctrl+F12 makes it sharp, and again filled.
xdotool key numbersign ctrl+F12
checkSharp "640x480 in 1024x768 after Ctrl+F12" ../headless/ref12.png 1024 768 1 1 192 144
xdotool key ctrl+F12
cornerFilled() {
    import -window "$wid" "$work/capture.png" 2>/dev/null &&
        [ "$(convert "$work/capture.png" -format '%[pixel:p{0,0}]' info:)" = \
          "$(convert ../headless/ref12.png -format '%[pixel:p{0,0}]' info:)" ]
}
waitUntil cornerFilled || fail "Ctrl+F12 again: the picture does not fill the window"

# Shift+F12 does nothing yet and Alt+F12 (the journal) reaches no program; F12 alone saves one
# screenshot after them.
xdotool key shift+F12 alt+F12 F12
shotSaved() { compgen -G 'probe-*.png' >/dev/null; }
waitUntil shotSaved || fail "F12 saved no screenshot"
shots=$(compgen -G 'probe-*.png' | wc -l)
[ "$shots" = 1 ] || fail "the F12 family saved $shots screenshots, not 1"
[ "$(cat keys.log)" = $'21\n21\n23' ] || fail "keys read: $(tr '\n' ';' <keys.log), expected !, !, # alone"

xdotool key ctrl+q
waitUntil bash -c "! kill -0 $childPid 2>/dev/null" || fail "Ctrl+Q did not end the probe"
childPid=""

if [ "$failures" = 0 ]; then echo "sharp pixels in the window: passed"; exit 0; fi
echo "$failures failures"
exit 1
