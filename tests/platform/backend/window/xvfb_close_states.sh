#!/usr/bin/env bash
# Ending a program from outside, in every state of both programs, under Xvfb: the window's
# close button ends it with status 0, SIGINT with 130, SIGTERM with 143 and SIGHUP (the
# terminal or the remote desktop closed) with 129; nothing is printed
# on stderr, and each file the programs keep (TX30.CFG, BASEFONT.DAT) is either as it was
# before the run or whole, never cut short, and nothing else is left in the directory.
#
# Each state is reached by a script played in the window; its last line shoots a picture
# outside the program's directory, the sign that the state is there. The program then stays
# in that state (the limit is long) until the test ends it.
# Usage: xvfb_close_states.sh PROGRAM_DIR
#   TX30_CLOSE_CASES=REGEX runs only the cases whose names it matches; TX30_CLOSE_KEEP=DIR keeps
#   each case's picture of its state there, as NUMBER.png, for a look.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program_dir=$(realpath "$1")
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool python3 cmp
startDisplay

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Steps shared by the table; ';' separates script lines.
desktop='wait 2500;key Enter;wait 500'
click() { echo "mouse $1 $2;wait 40;mouse $1 $2 left;wait 40;mouse $1 $2;wait 40"; }
menu='wait 4000'
sizePrompt="$menu;$(click 150 75);wait 300"
canvas="$sizePrompt;type 3,2;key Enter;wait 300"
# A duration of this run's own (its process id in the fraction), so that a leftover is told
# apart from the same command of another run of this test at the same time.
hostCommand="sleep 29.$$"

# name | program | directory: fresh (nothing written yet) or ready | end: close, INT, TERM or HUP |
# options (a state that passes, an effect, is played slowly so that the end comes inside it;
# the others at ten times the pace) | script
cases=(
    "font capture|TX30.EXE|fresh|close|--speed 0.1|wait 300"
    "first start's restore message|TX30.EXE|fresh|close||wait 2500"
    "restore message, SIGTERM|TX30.EXE|fresh|TERM||wait 2500"
    "start-up report|TX30.EXE|ready|close||wait 2500"
    "desktop|TX30.EXE|ready|close||$desktop"
    "desktop, SIGINT|TX30.EXE|ready|INT||$desktop"
    "desktop, SIGTERM|TX30.EXE|ready|TERM||$desktop"
    "desktop, SIGHUP|TX30.EXE|ready|HUP||$desktop"
    "press animation|TX30.EXE|ready|close|--speed 0.25|$desktop;key s;wait 10"
    "command line prompt|TX30.EXE|ready|close||$desktop;key c;wait 1500"
    "Program Runner prompt|TX30.EXE|ready|close||$desktop;key e;wait 1500"
    "Configuration Manager|TX30.EXE|ready|close||$desktop;key s;wait 1500"
    "Configuration Manager value prompt|TX30.EXE|ready|close||$desktop;key s;wait 1500;key 1;wait 300"
    "address book|TX30.EXE|ready|close||$desktop;key c;wait 1500;type LEDRA;key Enter;wait 300"
    "address book card prompt|TX30.EXE|ready|close||$desktop;key c;wait 1500;type LEDRA;key Enter;wait 300;key n;wait 300"
    "about screen|TX30.EXE|ready|close|--speed 1|$desktop;key c;wait 1500;type VIEW;key Enter;wait 1500"
    "microphone trace|TX30.EXE|ready|close||$desktop;key m;wait 1000"
    "microphone trace, SIGINT|TX30.EXE|ready|INT||$desktop;key m;wait 1000"
    "exit sequence|TX30.EXE|ready|close|--speed 1|$desktop;key Esc;wait 300"
    "restart's report|TX30.EXE|ready|close||$desktop;key r;wait 2500"
    "host command running|TX30.EXE|ready|close||$desktop;key e;wait 1500;type $hostCommand;key Enter;wait 1000"
    "host command running, SIGTERM|TX30.EXE|ready|TERM||$desktop;key e;wait 1500;type $hostCommand;key Enter;wait 1000"
    "host command running, SIGHUP|TX30.EXE|ready|HUP||$desktop;key e;wait 1500;type $hostCommand;key Enter;wait 1000"
    "editor's canvas, SIGHUP|DRAWLET3.EXE|ready|HUP||$canvas"
    "editor's intro inside the shell|TX30.EXE|ready|close|--speed 1|$desktop;key p;wait 1000"
    "editor's menu inside the shell|TX30.EXE|ready|close||$desktop;key p;wait 6000"
    "editor's intro|DRAWLET3.EXE|ready|close|--speed 0.2|wait 300"
    "editor's menu|DRAWLET3.EXE|ready|close||$menu"
    "editor's menu, SIGTERM|DRAWLET3.EXE|ready|TERM||$menu"
    "editor's help|DRAWLET3.EXE|ready|close||$menu;$(click 150 110);wait 500"
    "editor's size prompt|DRAWLET3.EXE|ready|close||$sizePrompt"
    "editor's load prompt|DRAWLET3.EXE|ready|close||$menu;$(click 150 90);wait 300"
    "editor's canvas|DRAWLET3.EXE|ready|close||$canvas"
    "editor's canvas, SIGINT|DRAWLET3.EXE|ready|INT||$canvas"
    "editor's save prompt|DRAWLET3.EXE|ready|close||$canvas;key d;wait 300"
)

. "$here/program_files.sh"
makeWholeFiles

# Says what it did, for the failure message.
endProgram() { # HOW PID
    case "$1" in
    close)
        local wid="" _
        for _ in $(seq 50); do
            # Conditions hold all at once (--all): by default xdotool takes any of them.
            wid=$(xdotool search --all --onlyvisible --pid "$2" --name . 2>/dev/null | head -1)
            [ -n "$wid" ] && break
            sleep 0.1
        done
        if [ -z "$wid" ]; then echo "found no window to close"; return; fi
        python3 "$here/close_window.py" "$wid" 2>&1 && echo "closed window $wid"
        ;;
    *) kill -s "$1" "$2" && echo "sent SIG$1" ;;
    esac
}

declare -A expectedStatus=([close]=0 [INT]=130 [TERM]=143 [HUP]=129)

# One case, start to end; its failures go to its own file, its program's id to another so
# that the cleanup can end it.
runCase() { # NUMBER ENTRY
    local number=$1 name program files how options script
    IFS='|' read -r name program files how options script <<<"$2"
    options=${options:---speed 10}
    local dir="$work/case$number" reached="$work/reached$number.png" pid status
    fail() { echo "FAIL: $*" >>"$work/case$number.failures"; }
    layOut "$dir" "$files"
    printf '%s\nshot %s\n' "$script" "$reached" | tr ';' '\n' >"$work/case$number.script"
    # shellcheck disable=SC2086 # the options are words
    (cd "$dir" && exec "./$program" --scale 1 --limit 1000 $options --script "$work/case$number.script" \
        >"$work/case$number.out" 2>"$work/case$number.err") &
    pid=$!
    echo "$pid" >"$work/case$number.pid"
    for _ in $(seq 600); do
        [ -s "$reached" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$reached" ]; then
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; }
        fail "$name: the state was not reached (status ${status:-none}) $(cat "$work/case$number.err")"
        { kill -s KILL "$pid"; wait "$pid"; } 2>/dev/null
        rm "$work/case$number.pid"
        return
    fi
    sleep 0.1
    local ended
    ended=$(endProgram "$how" "$pid")
    status=timeout
    for _ in $(seq 150); do
        if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
        sleep 0.1
    done
    [ "$status" != timeout ] || { kill -s KILL "$pid"; wait "$pid"; } 2>/dev/null
    rm "$work/case$number.pid"
    [ -z "${TX30_CLOSE_KEEP:-}" ] || cp "$reached" "$TX30_CLOSE_KEEP/$number.png"
    [ "$status" = "${expectedStatus[$how]}" ] ||
        fail "$name: ended by $how ($ended) with status $status, expected ${expectedStatus[$how]}"
    [ ! -s "$work/case$number.err" ] || fail "$name: printed on stderr: $(cat "$work/case$number.err")"
    checkFiles "$name" "$dir"
}

endCases() {
    local pidFile
    for pidFile in "$work"/case*.pid; do
        [ -e "$pidFile" ] && kill -s KILL "$(cat "$pidFile")" 2>/dev/null
    done
    cleanupDisplay
}
trap endCases EXIT

# A few cases at a time (Xvfb is a job of this shell too, so the cases' own ids are counted).
parallelCases=4
casePids=()
running() {
    local pid count=0
    for pid in "${casePids[@]}"; do kill -0 "$pid" 2>/dev/null && count=$((count + 1)); done
    echo "$count"
}
number=0
ran=0
for entry in "${cases[@]}"; do
    number=$((number + 1))
    [[ "${entry%%|*}" =~ ${TX30_CLOSE_CASES:-.} ]] || continue # a choice of cases, by name
    ran=$((ran + 1))
    while [ "$(running)" -ge "$parallelCases" ]; do sleep 0.1; done
    runCase "$number" "$entry" &
    casePids+=($!)
done
wait "${casePids[@]}"
for result in "$work"/case*.failures; do
    [ -e "$result" ] || continue
    cat "$result"
    failures=$((failures + $(wc -l <"$result")))
done

# The hung-up host command is gone with the shell.
if leftover=$(pgrep -f "^${hostCommand//./\\.}\$"); then
    fail "the host command is still running after its shell ended (process $leftover)"
    kill $leftover 2>/dev/null
fi

if [ "$failures" = 0 ]; then echo "ending in every state: $ran cases passed"; exit 0; fi
echo "$failures failures"
exit 1
