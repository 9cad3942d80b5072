#!/usr/bin/env bash
# What the desktop knows the windows by, under Xvfb: the class names the program (tx30,
# drawlet3, as the desktop entries' StartupWMClass), each window carries its program's own
# 64x64 icon, and over the shell's screens, which read no mouse, there is no host pointer.
# Usage: xvfb_identity.sh PROGRAM_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
program_dir=$(realpath "$1")
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool xprop python3
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" "$work/"
cd "$work"

# PROGRAM's window (by its title): WM_CLASS and the icon's size and pixels in $work/NAME.icon.
checkIdentity() { # PROGRAM TITLE CLASS
    "./$1" --scale 1 >"$work/$3.stdout" 2>"$work/$3.stderr" &
    childPid=$!
    wid=$(timeout 20 xdotool search --sync --name "^$2\$" | head -1)
    [ -n "$wid" ] || { fail "$1: no window appeared"; cat "$work/$3.stderr"; return 1; }
    local class
    class=$(xprop -id "$wid" WM_CLASS)
    [ "$class" = "WM_CLASS(STRING) = \"$3\", \"$3\"" ] || fail "$1: $class"
    xprop -id "$wid" -notype 32c _NET_WM_ICON >"$work/$3.icon"
    grep -q '^_NET_WM_ICON = 64, 64, ' "$work/$3.icon" || fail "$1: no 64x64 _NET_WM_ICON: $(cut -c1-80 "$work/$3.icon")"
}
endProgram() {
    kill "$childPid"
    wait "$childPid" 2>/dev/null
    childPid=""
}
pointerIs() { [ "$(python3 "$here/pointer_image.py")" = "$1" ]; }

# The shell's start-up report (and the desktop after it) read no mouse: no pointer over it,
# while the root window's pointer beside it is drawn.
checkIdentity TX30.EXE "Tolvex 3.0" tx30
xdotool mousemove 2 2
waitUntil pointerIs shown || fail "the X server's own pointer off the window is not seen"
xdotool mousemove --window "$wid" 320 240
waitUntil pointerIs hidden || fail "a host pointer over the shell's start-up report"
endProgram

checkIdentity DRAWLET3.EXE "Drawlet 3.0" drawlet3
endProgram
cmp -s tx30.icon drawlet3.icon && fail "the two programs' windows have the same icon"

if [ "$failures" = 0 ]; then echo "the windows' class, icon and pointer: passed"; exit 0; fi
echo "$failures failures"
exit 1
