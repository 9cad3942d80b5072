#!/usr/bin/env bash
# The README's first example plays as it says: tools/demo.txt, in a fresh copy of the program
# directory, ends the shell in order (status 0, not the limit's 124) and leaves each shot it
# names there, a screen each. Usage: demo_test.sh SOURCE_DIR PROGRAM_DIR
set -u
source_dir=$(realpath "$1")
program_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" "$work/"
(cd "$work" && ./TX30.EXE --headless --script "$source_dir/tools/demo.txt" \
   --clock "2026-12-22 10:00:00" >out.txt 2>&1)
status=$?
[ "$status" = 0 ] || fail "the demo ended with status $status: $(cat "$work/out.txt")"

shots=$(awk '$1 == "shot" { print $2 }' "$source_dir/tools/demo.txt")
[ -n "$shots" ] || fail "the demo takes no shot"
for shot in $shots; do
  [ -s "$work/$shot" ] || fail "the demo left no $shot in the program directory"
done
grep -q 'demo-\*\.png. in .build/program/' "$source_dir/README.md" ||
  fail "the README does not say where the demo's shots land"

[ "$failures" = 0 ] && echo "demo: passed"
exit $((failures > 0))
