#!/usr/bin/env bash
# The display taken away under a running program: its X server killed (each such case on a
# server of its own), or its window destroyed by another client (xdotool windowclose). Either
# ends the program with status 3 and one line on stderr in the program's words; each file the
# programs keep is as it was or whole, nothing else is left, and a host command is ended.
# Usage: xvfb_display_loss.sh PROGRAM_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
program_dir=$(realpath "$1")
. "$here/xvfb_display.sh"
requireTools Xvfb xdotool cmp
startDisplay

fail() { echo "FAIL: $*" >>"$work/failures"; }
. "$here/program_files.sh"
makeWholeFiles

desktop='wait 2500;key Enter;wait 500'
menu='wait 4000'
canvas="$menu;mouse 150 75;wait 40;mouse 150 75 left;wait 40;mouse 150 75;wait 300;type 3,2;key Enter;wait 300"
hostCommand="sleep 31.$$" # this run's own, told apart from any other by the fraction

# name | program | directory: fresh or ready | loss: server or window | options | script
cases=(
    "font capture|TX30.EXE|fresh|server|--speed 0.1|wait 300"
    "desktop|TX30.EXE|ready|server||$desktop"
    "desktop|TX30.EXE|ready|window||$desktop"
    "host command running|TX30.EXE|ready|server||$desktop;key e;wait 1500;type $hostCommand;key Enter;wait 1000"
    "host command running|TX30.EXE|ready|window||$desktop;key e;wait 1500;type $hostCommand;key Enter;wait 1000"
    "editor's menu, nothing drawn|DRAWLET3.EXE|ready|window||$menu"
    "editor's canvas|DRAWLET3.EXE|ready|server||$canvas"
)

# Kills the case's server or destroys its window; says what it did, for the failure message.
takeDisplayAway() { # HOW PID SERVER_PID
    if [ "$1" = server ]; then
        kill "$3" && echo "killed the X server"
        return
    fi
    local wid="" _
    for _ in $(seq 50); do
        wid=$(xdotool search --all --onlyvisible --pid "$2" --name . 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] && xdotool windowclose "$wid" && echo "destroyed window $wid"
}

runCase() { # NUMBER ENTRY
    local number=$1 name program files how options script
    IFS='|' read -r name program files how options script <<<"$2"
    name="$name, $how gone"
    options=${options:---speed 10}
    local dir="$work/case$number" reached="$work/reached$number.png" pid status display=$DISPLAY
    local serverPid=""
    if [ "$how" = server ]; then
        startServer "server$number"
        display=$serverDisplay
        echo "$serverPid" >"$work/server$number.pid"
    fi
    layOut "$dir" "$files"
    printf '%s\nshot %s\n' "$script" "$reached" | tr ';' '\n' >"$work/case$number.script"
    # shellcheck disable=SC2086 # the options are words
    (cd "$dir" && DISPLAY=$display exec "./$program" --scale 1 --limit 1000 $options \
        --script "$work/case$number.script" >/dev/null 2>"$work/case$number.err") &
    pid=$!
    echo "$pid" >"$work/case$number.pid"
    for _ in $(seq 600); do
        [ -s "$reached" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$reached" ]; then
        fail "$name: the state was not reached $(cat "$work/case$number.err")"
        { kill -s KILL "$pid"; wait "$pid"; } 2>/dev/null
        rm "$work/case$number.pid"
        return
    fi
    sleep 0.1
    local taken
    taken=$(DISPLAY=$display takeDisplayAway "$how" "$pid" "$serverPid")
    status=timeout
    for _ in $(seq 150); do
        if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
        sleep 0.1
    done
    [ "$status" != timeout ] || { kill -s KILL "$pid"; wait "$pid"; } 2>/dev/null
    rm "$work/case$number.pid"
    [ "$status" = 3 ] || fail "$name: ended ($taken) with status $status, expected 3"
    # The messages name the program as it was run.
    local expected="./$program: the display $display went away"
    [ "$how" = window ] && expected="./$program: the window on the display $display went away"
    [ "$(cat "$work/case$number.err")" = "$expected" ] ||
        fail "$name: said '$(cat "$work/case$number.err")', expected '$expected'"
    checkFiles "$name" "$dir"
}

endCases() {
    local pidFile
    for pidFile in "$work"/case*.pid "$work"/server*.pid; do
        [ -e "$pidFile" ] && kill -s KILL "$(cat "$pidFile")" 2>/dev/null
    done
    cleanupDisplay
}
trap endCases EXIT

casePids=()
number=0
for entry in "${cases[@]}"; do
    number=$((number + 1))
    runCase "$number" "$entry" &
    casePids+=($!)
done
wait "${casePids[@]}"

if leftover=$(pgrep -f "^${hostCommand//./\\.}\$"); then
    fail "the host command is still running after the display went away (process $leftover)"
    kill $leftover 2>/dev/null
fi

if [ ! -s "$work/failures" ]; then echo "the display taken away: ${#cases[@]} cases passed"; exit 0; fi
cat "$work/failures"
exit 1
