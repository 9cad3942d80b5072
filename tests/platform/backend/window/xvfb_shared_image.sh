#!/usr/bin/env bash
# The window's own shared image shows the very pixels SDL's present shows. On Xvfb servers of
# 24 and of 16 bits a pixel, the probe goes through the same steps twice, once presenting
# through SDL (TX30_X11_SHM=0) and once through its own image: a filled picture at a size
# that is no whole scale, boxes painted one by one (presents of a small changed area), another
# mode, a resize (a new image) and sharp pixels. After each step the window must show what it
# showed through SDL, pixel for pixel.
# Usage: xvfb_shared_image.sh PROBE
set -u
probe=$(realpath "$1")
. "$(dirname "$0")/xvfb_display.sh"
requireTools Xvfb xdotool import compare
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

capture() { import -window "$wid" "$1" 2>/dev/null; }
samePixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Through SDL: the window once two captures in a row agree, as what the step must show.
captureSettled() {
    capture "$run/next.png" && [ -f "$run/last.png" ] && samePixels "$run/next.png" "$run/last.png" ||
        { mv "$run/next.png" "$run/last.png" 2>/dev/null; return 1; }
}
showsReference() { capture "$run/now.png" && samePixels "$run/now.png" "$reference/$step.png"; }
settle() { # STEP
    step=$1
    if [ "$mode" = sdl ]; then
        rm -f "$run/last.png"
        waitUntil captureSettled || fail "$depth bits, through SDL, $step: the window does not settle"
        mv "$run/next.png" "$reference/$step.png"
    else
        waitUntil showsReference ||
            fail "$depth bits, $step: the shared image shows other pixels than SDL's present"
    fi
}

# The pointer over window pixel (X, Y), told to the probe and logged by it before the next.
pointedAt=0
pointAt() { # X Y
    xdotool mousemove --window "$wid" "$1" "$2" key question
    pointedAt=$((pointedAt + 1))
    waitUntil bash -c "[ \$(grep -c '^at ' mouse.log 2>/dev/null) -ge $pointedAt ]" ||
        fail "$depth bits, $mode: the probe did not log the pointer at $1, $2"
}
paintBoxes() { # X Y ...
    pointAt "$1" "$2"
    xdotool mousedown 1
    while [ $# -ge 2 ]; do
        pointAt "$1" "$2"
        shift 2
    done
    xdotool mouseup 1
}

# The mapping of a segment one row taller than the window: the shared image, not SDL's.
sharedImageMapped() { # PID WIDTH HEIGHT BYTES_PER_PIXEL
    local bytes=$((($2 * $4 * ($3 + 1) + 4095) / 4096 * 4096)) range
    while read -r range _ _ _ _ name; do
        [[ $name == /SYSV* ]] || continue
        local start=$((16#${range%-*})) end=$((16#${range#*-}))
        [ $((end - start)) = "$bytes" ] && return 0
    done <"/proc/$1/maps"
    return 1
}

runSteps() {
    run="$work/$depth-$mode"
    mkdir -p "$run" && cd "$run"
    pointedAt=0
    if [ "$mode" = sdl ]; then
        TX30_X11_SHM=0 "$probe" --scale 1 >stdout.txt 2>stderr.txt &
    else
        "$probe" --scale 1 >stdout.txt 2>stderr.txt &
    fi
    childPid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Window probe$' | head -1)
    [ -n "$wid" ] || { fail "$depth bits, $mode: no window appeared"; cat stderr.txt; return; }
    xdotool windowmove --sync "$wid" 0 0
    xdotool windowsize --sync "$wid" 1000 700
    xdotool windowfocus --sync "$wid"
    local bytesPerPixel=$((depth == 16 ? 2 : 4))
    if [ "$mode" = sdl ]; then
        ! sharedImageMapped "$childPid" 1000 700 "$bytesPerPixel" ||
            fail "$depth bits: TX30_X11_SHM=0 still presents through a shared image"
    else
        waitUntil sharedImageMapped "$childPid" 1000 700 "$bytesPerPixel" ||
            fail "$depth bits: the window does not present through its own shared image"
    fi
    settle "mode 12 in 1000x700"
    paintBoxes 100 100 130 104 400 333 999 699
    settle "boxes in mode 12"
    xdotool key exclam
    settle "mode 13 in 1000x700"
    paintBoxes 500 350 517 360
    settle "boxes in mode 13"
    xdotool windowsize --sync "$wid" 800 600
    settle "mode 13 in 800x600"
    xdotool key ctrl+F12
    settle "mode 13 in 800x600, filled"
    xdotool key ctrl+q
    waitUntil bash -c "! kill -0 $childPid 2>/dev/null" || fail "$depth bits, $mode: Ctrl+Q did not end the probe"
    childPid=""
}

for depth in 24 16; do
    reference="$work/$depth-reference"
    mkdir "$reference"
    startServer "depth$depth" "$depth"
    xvfbPid=$serverPid
    export DISPLAY=$serverDisplay
    for mode in sdl shared; do runSteps; done
    kill "$xvfbPid"
    wait "$xvfbPid" 2>/dev/null
    xvfbPid=""
done

if [ "$failures" = 0 ]; then echo "the shared image shows SDL's pixels: passed"; exit 0; fi
echo "$failures failures"
exit 1
