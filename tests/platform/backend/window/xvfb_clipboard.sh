#!/usr/bin/env bash
# The host's clipboard both ways, under Xvfb with real events: the middle button types the
# PRIMARY selection and Shift+Insert the CLIPBOARD, but only at a prompt or into a host
# command, never into a reader of single keys, and never past the reader's end; Ctrl+Insert puts
# the text screen on the CLIPBOARD (as the headless dump shows it, trailing blanks dropped) and
# in a graphics mode points to F12 in the title. Every step waits for what it expects.
# Usage: xvfb_clipboard.sh PROBE
set -u
here=$(cd "$(dirname "$0")" && pwd)
probe=$(realpath "$1")
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool xclip
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
key() { xdotool key --clearmodifiers "$@"; }
fileIs() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }
lastKeyIs() { [ "$(tail -n 1 keys.log 2>/dev/null)" = "$1" ]; }
clipboardIs() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
titleHas() { xdotool getwindowname "$wid" | grep -qF -- "$1"; }
selectionIs() { [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$(printf "$2")" ]; }
setSelection() { # SELECTION PRINTF-TEXT, then waits until it is held
    printf "$2" | xclip -selection "$1" -i
    waitUntil selectionIs "$1" "$2" || fail "xclip did not take the $1 selection"
}
screenShows() { key ctrl+Insert; xclip -o -selection clipboard 2>/dev/null | grep -qF -- "$1"; }
# Presses a mark the probe reads as itself; sets $read to what it read since the last mark.
readSinceMark() { # KEYSYM HEX
    key "$1"
    waitUntil lastKeyIs "$2" || fail "the probe did not read $1"
    read=$(sed -n "$((marked + 1)),\$p" keys.log | head -n -1)
    marked=$(wc -l <keys.log)
}
marked=0

# The probe's 80x50 text screen headless, as a copy should give it.
mkdir "$work/headless" "$work/window"
printf 'key @\nwait 300\ndump text0.txt\n' >"$work/text.script"
(cd "$work/headless" && "$probe" --headless --script "$work/text.script" --limit 0.1 >/dev/null 2>&1)
printf '%s' "$(sed 's/ *$//' "$work/headless/text0.txt")" >"$work/expected0.txt"

cd "$work/window"
"$probe" --scale 1 >stdout.txt 2>stderr.txt &
childPid=$!
wid=$(timeout 20 xdotool search --sync --name '^Window probe$' | head -1)
[ -n "$wid" ] || { echo "FAIL: no window appeared"; cat stderr.txt; exit 1; }
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 320 240

# A reader of single keys, as the desktop: neither paste types, and Ctrl+Insert is the window's.
setSelection primary 'e'
setSelection clipboard 'c'
xdotool click 2
key shift+Insert ctrl+Insert
readSinceMark a 61
[ -z "$read" ] || fail "pasting into a reader of single keys typed: $(tr '\n' ';' <<<"$read")"
waitUntil titleHas "F12 saves the picture" || fail "Ctrl+Insert in mode 12: the title is '$(xdotool getwindowname "$wid")'"
grep -qx "$probe: the clipboard takes text only; F12 saves the picture" stderr.txt ||
    fail "Ctrl+Insert in mode 12 said on stderr: $(cat stderr.txt)"
clipboardIs c || fail "Ctrl+Insert in mode 12 changed the clipboard to '$(xclip -o -selection clipboard)'"

# A prompt: the middle button types PRIMARY, Shift+Insert the CLIPBOARD up to its line end;
# what follows the line end is left out.
key dollar
setSelection primary 'hola mundo'
xdotool click 2
key Return
waitUntil fileIs lines.log 'hola mundo' || fail "middle button at a prompt: lines read '$(cat lines.log 2>/dev/null)'"
key dollar
setSelection clipboard 'adi\303\263s\nX'
key shift+Insert
waitUntil fileIs lines.log $'hola mundo\nadi\xa2s' || fail "Shift+Insert at a prompt: lines read '$(cat lines.log)'"
readSinceMark a 61
[ "$read" = 24$'\n'24 ] || fail "keys read around the prompts: $(tr '\n' ';' <<<"$read") (only the two \$ expected)"

# A host command: the paste reaches it, Ctrl+Insert copies its text screen, and what is left
# of the paste at its end does not answer the key wait that follows.
key percent
waitUntil eval 'key ctrl+Insert; clipboardIs "copia de pantalla"' ||
    fail "Ctrl+Insert in a host command's screen: the clipboard holds '$(xclip -o -selection clipboard)'"
setSelection primary 'desde el terminal\nX\nY\n'
xdotool click 2
waitUntil fileIs pasted.txt 'desde el terminal' || fail "middle button into a host command: it read '$(cat pasted.txt 2>/dev/null)'"
waitUntil screenShows "Press any key" || fail "the host command did not end: '$(xclip -o -selection clipboard)'"
key Return
readSinceMark a 61
[ "$read" = 25 ] || fail "keys read around the host command: $(tr '\n' ';' <<<"$read") (only the % expected)"

# The 80x50 text screen copied as text.
key at
waitUntil eval 'key ctrl+Insert; xclip -o -selection clipboard >copied0.txt; cmp -s copied0.txt "$work/expected0.txt"' ||
    { fail "Ctrl+Insert in the text screen: the clipboard differs (expected, copied):"; diff "$work/expected0.txt" copied0.txt | head; }

key ctrl+q
for _ in $(seq 100); do kill -0 "$childPid" 2>/dev/null || break; sleep 0.1; done
childPid=""

if [ "$failures" = 0 ]; then echo "clipboard test passed"; exit 0; fi
echo "$failures failures"
exit 1
