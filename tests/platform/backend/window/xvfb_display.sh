# Sourced by the window tests: skips (status 77) when a tool is missing, starts Xvfb on a free
# display in a scratch directory $work, and removes both on exit. Callers may add their own
# process id to $childPid for the cleanup. waitUntil polls a condition.
requireTools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

work=$(mktemp -d)
xvfbPid=""
childPid=""
cleanupDisplay() {
    [ -n "$childPid" ] && kill "$childPid" 2>/dev/null
    [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null
    rm -rf "$work"
}
trap cleanupDisplay EXIT

# An Xvfb of its own on a free display, of DEPTH bits a pixel (24 unless given): sets
# serverDisplay (":N") and serverPid; its files are $work/NAME.*.
startServer() { # NAME [DEPTH]
    Xvfb -displayfd 3 -screen 0 "1024x768x${2:-24}" -nolisten tcp 3>"$work/$1.display" 2>"$work/$1.log" &
    serverPid=$!
    for _ in $(seq 50); do [ -s "$work/$1.display" ] && break; sleep 0.1; done
    [ -s "$work/$1.display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/$1.log"; exit 1; }
    serverDisplay=":$(cat "$work/$1.display")"
}

startDisplay() {
    startServer xvfb
    xvfbPid=$serverPid
    export DISPLAY=$serverDisplay
    # Libraries under SDL (D-Bus, Mesa) leave allocations at exit that are none of ours.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Until COMMAND succeeds, for at most 10 s.
waitUntil() {
    for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
    return 1
}
