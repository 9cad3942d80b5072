#!/usr/bin/env bash
# The README's pictures can be made again: the tour of tools/screenshots plays to its end with
# the built programs and takes every picture the README shows, at the screen's own size.
# Usage: screenshot_tour_test.sh SOURCE_DIR PROGRAM_DIR
set -u
source_dir=$(realpath "$1")
program_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$source_dir/tools/screenshots" --play "$program_dir" "$work/program" || fail "the tour did not play"

shown=$(grep -o 'docs/screenshots/[a-z-]*\.png' "$source_dir/README.md" | sort -u)
[ -n "$shown" ] || fail "the README shows no screenshot"
for picture in $shown; do
  name=$(basename "$picture")
  [ -f "$source_dir/$picture" ] || fail "$picture is shown but not checked in"
  shot="$work/program/$name"
  if [ ! -f "$shot" ]; then
    fail "the tour takes no $name"
    continue
  fi
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$shot" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
  case "$size" in
    640x480|320x200) ;;
    *) fail "$name is $size, not a screen" ;;
  esac
done

[ "$failures" = 0 ] && echo "screenshot tour: passed"
exit $((failures > 0))
