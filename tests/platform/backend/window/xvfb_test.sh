#!/usr/bin/env bash
# A real window under Xvfb. The probe program runs in an SDL window and is driven by xdotool
# with real key and pointer events: the keys it reads and the buttons it sees are checked
# against tables, and captures of the window are compared with the headless shots of the same
# screens, all filled (--scaling fill; xvfb_sharp.sh checks sharp pixels). With the editor
# given as well, its menu in the window is compared with the headless one and Esc must end it. Usage: xvfb_test.sh PROBE [DRAWLET3]
set -u
here=$(cd "$(dirname "$0")" && pwd)
probe=$(realpath "$1")
editor=${2:-}
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool import compare convert python3
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pause() { sleep "${1:-0.4}"; }

# Pixels that differ between two pictures of the same size.
differingPixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Window capture (640x480 at --scale 1) against a headless shot; smaller shots are compared
# after sampling the capture down to their size, which may move a row at the stretch seams.
compareShot() {
    local capture=$1 reference=$2 allowed=$3 size sampled="$work/sampled-$(basename "$2")"
    size=$(identify -format '%wx%h' "$reference")
    convert "$capture" -filter point -resize "$size!" "$sampled"
    local differing
    differing=$(differingPixels "$sampled" "$reference")
    if [ "$differing" != 0 ] && { ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt "$allowed" ]; }; then
        fail "$(basename "$reference"): $differing pixels differ from the headless shot (at most $allowed)"
        if [ -n "${TX30_WINDOW_TEST_KEEP:-}" ]; then cp "$capture" "$sampled" "$reference" "$TX30_WINDOW_TEST_KEEP/"; fi
    fi
}

# The same screens headless: the same keys and pointer at the same pixels of the mode.
mkdir "$work/headless" "$work/window"
cat >"$work/screens.script" <<'SCRIPT'
wait 300
mouse 100 50 left
wait 100
mouse 100 50 none
wait 100
shot ref12.png
key !
wait 300
mouse 160 100 left
wait 100
mouse 160 100 none
wait 100
shot ref13.png
key @
wait 300
shot ref0.png
SCRIPT
(cd "$work/headless" && "$probe" --headless --script "$work/screens.script" --limit 1 >/dev/null 2>&1)

cd "$work/window"
"$probe" --scale 1 --scaling fill --clock "2026-12-22 10:00:00" >"$work/stdout.txt" 2>"$work/stderr.txt" &
childPid=$!
wid=$(timeout 20 xdotool search --sync --name '^Window probe$' | head -1)
[ -n "$wid" ] || { echo "FAIL: no window appeared"; cat "$work/stderr.txt"; exit 1; }
xdotool windowfocus --sync "$wid"
pause 0.5

# Keys: what xdotool presses, and the bytes the program reads (NUL + scan code when extended).
keyCases=(
    "a|61" "shift+b|42" "alt+x|00 2d" "alt+1|00 78" "Up|00 48" "Left|00 4b" "Home|00 47"
    "Next|00 51" "Delete|00 53" "F1|00 3b" "F10|00 44" "F11|00 85" "Escape|1b" "Return|0d"
    "KP_Enter|0d" "BackSpace|08" "Tab|09" "ctrl+c|03" "space|20"
)
expected=""
for entry in "${keyCases[@]}"; do
    xdotool key --clearmodifiers "${entry%%|*}"
    pause 0.05
    expected+="${entry#*|}"$'\n'
done
# A Spanish keyboard: its own letters, and AltGr (the right Alt) still types.
if setxkbmap -layout es 2>/dev/null; then
    for entry in "ntilde|a4" "ccedilla|87" "questiondown|a8" "masculine|a7" "ISO_Level3_Shift+masculine|5c"; do
        xdotool key "${entry%%|*}"
        pause 0.05
        expected+="${entry#*|}"$'\n'
    done
    setxkbmap -layout us
else
    echo "note: setxkbmap cannot load the Spanish layout; its letters not checked"
fi
pause
diff <(printf '%s' "$expected") keys.log >"$work/keys.diff" || { fail "keys read differ (expected, read):"; cat "$work/keys.diff"; }

# Mode 12 at scale 1: the window shows the frame pixel for pixel.
xdotool mousemove --window "$wid" 100 50 click 1
pause
import -window "$wid" "$work/win12.png"
compareShot "$work/win12.png" "$work/headless/ref12.png" 0
xdotool key F12
pause
shots=(probe-*.png)
if [ -f "${shots[0]}" ]; then
    [ "$(differingPixels "${shots[0]}" "$work/headless/ref12.png")" = 0 ] || fail "F12 screenshot differs from the headless shot"
else
    fail "F12 saved no probe-*.png"
fi

# Mode 13: 320x200 stretched to 640x480; the pointer maps back to mode pixels.
xdotool key exclam
pause
xdotool mousemove --window "$wid" 321 241 click 1
pause
import -window "$wid" "$work/win13.png"
compareShot "$work/win13.png" "$work/headless/ref13.png" 0

# Text mode 80x50: 640x400 stretched to 640x480.
xdotool key at
pause
import -window "$wid" "$work/win0.png"
compareShot "$work/win0.png" "$work/headless/ref0.png" 0

expectedMouse=$'100 50 1\n100 50 0\n160 100 1\n160 100 0'
[ "$(cat mouse.log)" = "$expectedMouse" ] || fail "buttons seen: $(tr '\n' ';' <mouse.log), expected $(tr '\n' ';' <<<"$expectedMouse")"

# A wider window: the picture keeps 4:3 between black bars.
xdotool windowsize --sync "$wid" 800 480
pause
import -window "$wid" "$work/wide.png"
convert "$work/wide.png" -crop 640x480+80+0 +repage "$work/wide-picture.png"
[ "$(differingPixels "$work/wide-picture.png" "$work/win0.png")" = 0 ] || fail "the widened window's picture differs"
bars=$(convert "$work/wide.png" -crop 80x480+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$bars" = 0 ] || fail "the bars beside the picture are not black"
xdotool windowsize --sync "$wid" 640 480
pause

# Alt+Enter toggles full screen and is no key of the program's. Going full screen is the
# window manager's work, so the size is only checked where one runs (TX30_WINDOW_TEST_WM=1).
xdotool key alt+Return
pause 0.8
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
if [ "${TX30_WINDOW_TEST_WM:-0}" = 1 ]; then
    [ "$geometry" = "1024x768" ] || fail "Alt+Enter: the window is $geometry, not the whole display"
fi
xdotool key alt+Return
pause 0.8
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "640x480" ] || fail "Alt+Enter twice: the window is $geometry, not 640x480"
# Since the table: F12 (no key), "!" and "@" (keys), Alt+Enter twice (no key).
expected+=$'21\n40\n'
diff <(printf '%s' "$expected") keys.log >"$work/keys.diff" || { fail "F12 or Alt+Enter reached the program:"; cat "$work/keys.diff"; }

# Closing the window ends the program in order, with status 0 and nothing printed but the
# F12 screenshot's path (there is no microphone here, and that is no reason to complain).
python3 "$here/close_window.py" "$wid"
status=124
for _ in $(seq 50); do
    if ! kill -0 "$childPid" 2>/dev/null; then wait "$childPid"; status=$?; break; fi
    pause 0.1
done
childPid=""
[ "$status" = 0 ] || fail "closing the window: exit status $status, expected 0"
if grep -v "^$probe: screenshot saved to " "$work/stderr.txt" >"$work/other-stderr.txt"; then
    fail "the program printed on stderr:"; cat "$work/other-stderr.txt"
fi

# A script in the window: its keys reach the program at their moments, its shot is written,
# and once it is over the program runs on for --limit, then stops with status 124.
mkdir "$work/scripted" && cd "$work/scripted"
printf 'wait 200\nkey a\nkey Up\nwait 100\nshot s.png\n' >s.script
timeout -s KILL 30 "$probe" --scale 1 --script s.script --limit 0.5 2>stderr.txt
status=$?
[ "$status" = 124 ] || fail "scripted window: exit status $status, expected 124"
[ "$(cat keys.log 2>/dev/null)" = $'61\n00 48' ] || fail "scripted window: keys read $(tr '\n' ';' <keys.log)"
[ "$(identify -format '%wx%h' s.png 2>/dev/null)" = 640x480 ] || fail "scripted window: no 640x480 shot"
[ ! -s stderr.txt ] || { fail "scripted window printed on stderr:"; cat stderr.txt; }
# The window plays the same timeline as headless: a script with no commands still stops at
# the limit, and a shot that cannot be written stops the run (status 1) naming its line.
printf '# only a comment\n' >empty.script
timeout -s KILL 30 "$probe" --scale 1 --script empty.script --limit 0.3 2>stderr.txt
status=$?
[ "$status" = 124 ] || fail "empty script in the window: exit status $status, expected 124"
printf 'wait 100\nshot no/such/folder/s.png\n' >badshot.script
timeout -s KILL 30 "$probe" --scale 1 --script badshot.script 2>stderr.txt
status=$?
[ "$status" = 1 ] || fail "unwritable shot in the window: exit status $status, expected 1"
grep -q '^script line 2: ' stderr.txt || { fail "unwritable shot in the window: no 'script line 2:' message"; cat stderr.txt; }

# The editor in the window: after its intro the menu equals the headless one; Esc ends it.
if [ -x "$editor" ]; then
    mkdir "$work/editor" && cd "$work/editor"
    printf 'wait 5000\nshot menu.png\n' >menu.script
    "$editor" --headless --script menu.script --limit 0.1 --clock "2026-12-22 10:00:00" >/dev/null 2>&1
    "$editor" --scale 1 --scaling fill --clock "2026-12-22 10:00:00" >/dev/null 2>stderr.txt &
    editorPid=$!
    editorWid=$(timeout 20 xdotool search --sync --all --pid "$editorPid" --name . | head -1)
    sleep 5
    xdotool windowfocus --sync "$editorWid"
    import -window "$editorWid" "$work/editor-window.png"
    compareShot "$work/editor-window.png" menu.png 0
    xdotool key Escape
    status=124
    for _ in $(seq 50); do
        if ! kill -0 "$editorPid" 2>/dev/null; then wait "$editorPid"; status=$?; break; fi
        pause 0.1
    done
    [ "$status" = 0 ] || { fail "Esc in the editor's menu: status $status, expected 0"; kill "$editorPid" 2>/dev/null; }
else
    echo "note: no editor given; its menu is not checked in the window"
fi

if [ "$failures" = 0 ]; then echo "window test passed"; exit 0; fi
echo "$failures failures"
exit 1
