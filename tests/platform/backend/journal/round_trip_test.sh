#!/usr/bin/env bash
# A run's journal replays it: a script played headless with --journal, the journal replayed in
# a fresh copy of the same program directory, and the replay's last dump and every file the
# run wrote are the run's, byte for byte; the replay's own journal is the run's. A replay that
# starts from another TX30.CFG says so on stderr and goes on. A journal that cannot be written
# ends with a message and the run goes on to write its files.
# Usage: round_trip_test.sh PROGRAM_DIR
set -u
program_dir=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

config=$'1\r\n0\r\n"default"\r\n0\r\n15\r\n'
layOut() { # DIR [TX30.CFG content]
    mkdir "$1"
    cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" "$1/"
    printf '%s' "${2:-$config}" >"$1/TX30.CFG"
}
run() { # DIR ARGS...: TX30 headless there, stderr in DIR.err
    local dir=$1
    shift
    (cd "$dir" && ./TX30.EXE --headless --limit 0 "$@" >/dev/null 2>"$dir.err")
}

layOut "$work/run"
run "$work/run" --script "$here/round_trip.script" --journal "$work/journal.txt"
[ -s "$work/journal.txt" ] || fail "no journal was written: $(cat "$work/run.err")"
grep -q '^#! clock ' "$work/journal.txt" || fail "the journal does not say where the clock started"
grep -q '^#! file TX30.CFG 24 mix64:' "$work/journal.txt" ||
    fail "the journal does not hold TX30.CFG as the run first read it"

# The replay: the journal and a dump at its end, where the run took its last.
{ cat "$work/journal.txt"; echo "dump last.pgm"; } >"$work/replay.txt"
layOut "$work/replay"
run "$work/replay" --script "$work/replay.txt" --journal "$work/replay-journal.txt"
[ -s "$work/replay.err" ] && fail "the replay said: $(cat "$work/replay.err")"
for file in last.pgm TX30.CFG PIC.DAT BASEFONT.DAT; do
    [ -s "$work/run/$file" ] || fail "the run wrote no $file"
    cmp -s "$work/run/$file" "$work/replay/$file" || fail "the replay's $file is not the run's"
done
cmp -s "$work/journal.txt" "$work/replay-journal.txt" || {
    fail "the replay's journal is not the run's"
    diff "$work/journal.txt" "$work/replay-journal.txt" | head
}

# Another TX30.CFG at the start: a warning naming it, and the replay goes on to its end.
layOut "$work/other" $'4\r\n0\r\n"default"\r\n0\r\n15\r\n'
run "$work/other" --script "$work/replay.txt"
status=$?
[ "$status" = 124 ] || fail "the replay from another TX30.CFG ended with $status, not at its limit"
grep -q 'replay: TX30.CFG is not the file the journal.s run started from' "$work/other.err" ||
    fail "no warning for another TX30.CFG: $(cat "$work/other.err")"
[ -s "$work/other/last.pgm" ] || fail "the replay from another TX30.CFG did not reach its end"

# A journal that cannot be written: a full disk, a folder that is not there. The run goes on.
for journal in /dev/full "$work/gone/journal.txt"; do
    rm -rf "$work/failed"
    layOut "$work/failed"
    run "$work/failed" --script "$here/round_trip.script" --journal "$journal"
    status=$?
    [ "$status" = 124 ] || fail "--journal $journal: the run ended with $status"
    grep -q "journal $journal" "$work/failed.err" ||
        fail "--journal $journal: no message: $(cat "$work/failed.err")"
    cmp -s "$work/run/PIC.DAT" "$work/failed/PIC.DAT" || fail "--journal $journal: PIC.DAT lost"
done

# A disk that fills up during the run (a file size limit of 1 KiB): the journal ends with a
# message, holds whole lines that replay, and the run's files are whole (no dump: it would
# not fit).
layOut "$work/full"
cp "$work/run/BASEFONT.DAT" "$work/full/" # captured already: only the journal grows
{ for i in $(seq 100); do echo "mouse $i 1"; echo "wait 7"; done; grep -v "^dump" "$here/round_trip.script"; } \
    >"$work/long.script"
(trap '' XFSZ; ulimit -f 1; run "$work/full" --script "$work/long.script" --journal "$work/cut.txt")
status=$?
[ "$status" = 124 ] || fail "a journal on a full disk: the run ended with $status"
grep -q "journal $work/cut.txt: File too large; the journal ends there" "$work/full.err" ||
    fail "a journal on a full disk: no message: $(cat "$work/full.err")"
size=$(stat -c %s "$work/cut.txt")
{ [ "$size" -gt 0 ] && [ "$size" -le 1024 ] && [ "$(tail -c 1 "$work/cut.txt")" = "" ]; } ||
    fail "the cut journal is $size bytes, not whole lines within the limit"
cmp -s "$work/run/PIC.DAT" "$work/full/PIC.DAT" || fail "a journal on a full disk: PIC.DAT lost"
layOut "$work/cut"
run "$work/cut" --script "$work/cut.txt"
[ $? = 124 ] || fail "the cut journal does not replay: $(cat "$work/cut.err")"

[ "$failures" = 0 ] && echo "journal round trip: passed"
exit $((failures > 0))
