#!/usr/bin/env bash
# A run in a real window under Xvfb, worked with real keys and pointer events at the PC's own
# pace, replays headless from its journal: the Configuration Manager changes a colour (TX30.CFG
# written), the editor paints a cell and saves PIC.DAT, F12 takes the desktop (its clock) and
# the last screen; then SIGTERM ends the window. The journal (--journal) replayed with
# --headless --script gives the same screenshots and the same files, byte for byte. Alt+F12
# started mid-run and Shift+F11 stopped a second journal beside the screenshots, which holds
# the run from its start.
# Usage: xvfb_journal.sh PROGRAM_DIR
set -u
program_dir=$(realpath "$1")
. "$(dirname "$0")/xvfb_display.sh"
requireTools Xvfb xdotool
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
layOut() { # DIR
    mkdir -p "$1"
    cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" "$1/"
    printf '1\r\n0\r\n"default"\r\n0\r\n15\r\n' >"$1/TX30.CFG"
}
layOut "$work/window"
cd "$work/window"
./TX30.EXE --scale 1 --journal "$work/journal.txt" >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(timeout 20 xdotool search --sync --name '^Tolvex 3.0$' | head -1)
[ -n "$wid" ] || { echo "FAIL: no window appeared"; cat stderr.txt; exit 1; }
xdotool windowfocus --sync "$wid"

# The pauses between keys are a person's pace, not waits for a result: the journal keeps
# whatever moment each key came at, and the replay must give the same whatever those were.
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
typeText() { xdotool type --delay 80 "$1"; sleep 0.3; }
click13() { # X Y: a pixel of mode 13, each 2 by 2 window pixels below a black bar of 40 rows
    xdotool mousemove --window "$wid" $(($1 * 2 + 1)) $((40 + $2 * 2 + 1))
    sleep 0.2
    xdotool click 1
    sleep 0.4
}
need() { # WHAT COMMAND...: waits for the condition, else stops with what is known
    local what=$1
    shift
    waitUntil "$@" && return 0
    echo "FAIL: $what did not come (title: '$(xdotool getwindowname "$wid" 2>/dev/null)')"
    cat stderr.txt
    exit 1
}
titleIs() { xdotool getwindowname "$wid" 2>/dev/null | grep -Eq "$1"; }

need "the big font" test -s BASEFONT.DAT
sleep 1
key Return # past the start-up report
sleep 1.5
key F12 # the desktop with its clock: the replay must show the same time
need "the desktop's screenshot" grep -q 'screenshot saved to' stderr.txt
key alt+F12
need "the Alt+F12 journal" grep -q 'journal started in' stderr.txt
key s
sleep 1
key 1
typeText 9
key Return
sleep 0.5
key Escape
need "TX30.CFG with colour 9" grep -q '^9' TX30.CFG
sleep 1
key p
need "the editor" titleIs '^Drawlet 3.0'
sleep 3 # its intro
click13 150 76 # Begin Drawing New
typeText "3,2"
key Return
sleep 1
click13 5 5
key d
typeText "PIC.DAT"
key Return
need "PIC.DAT" test -s PIC.DAT
key shift+F11
need "the journal's end" grep -q 'journal saved to' stderr.txt
key F12
need "the editor's screenshot" test "$(grep -c 'screenshot saved to' stderr.txt)" = 2
kill -TERM "$childPid"
wait "$childPid"
status=$?
childPid=""
[ "$status" = 143 ] || fail "SIGTERM ended the window with $status"

shots=$(compgen -G '*-*.png')
[ "$(echo "$shots" | wc -w)" = 2 ] || fail "F12 saved $(echo "$shots" | wc -w) screenshots, not 2"
shot=$(compgen -G 'drawlet3-*.png' | head -1)
altJournal=$(compgen -G 'tx30-*.txt' | head -1)
[ -n "$shot" ] || fail "F12 saved no screenshot"
[ -n "$altJournal" ] || fail "Alt+F12 wrote no journal: $(cat stderr.txt)"
grep -q "^shot $shot\$" "$work/journal.txt" || fail "the journal does not take the screenshot again"

layOut "$work/replay"
(cd "$work/replay" && ./TX30.EXE --headless --script "$work/journal.txt" --limit 0 \
    >stdout.txt 2>stderr.txt)
status=$?
[ "$status" = 124 ] || fail "the replay ended with $status: $(cat "$work/replay/stderr.txt")"
[ -s "$work/replay/stderr.txt" ] && fail "the replay said: $(cat "$work/replay/stderr.txt")"
for file in $shots TX30.CFG PIC.DAT BASEFONT.DAT; do
    cmp -s "$file" "$work/replay/$file" || fail "the replay's $file is not the window's"
done

# The Alt+F12 journal is the run's from its start, up to where Shift+F11 ended it.
kept=$(($(wc -l <"$altJournal") - 2))
cmp -s <(head -n "$kept" "$altJournal") <(head -n "$kept" "$work/journal.txt") ||
    fail "the Alt+F12 journal is not the run from its start"
grep -q '^mouse 150 76 left$' "$altJournal" || fail "the Alt+F12 journal does not reach the editor's click"

[ "$failures" = 0 ] && echo "a window's journal replays headless: passed"
exit $((failures > 0))
