#!/usr/bin/env bash
# The installed commands: cmake --install --strip into a scratch prefix (stripped programs,
# manual pages naming that prefix), then tx30 and drawlet3 with a fresh HOME lay out and use
# the user's program directory of links to the installed files, --dir picks another, a
# changed or missing program file is linked again while the user's files stay; the messages
# name the command as it was run; a program directory without TX30.BAS ends with the failure
# on the standard error; drawlet3 converts pictures where it is started.
# Usage: installed_commands_test.sh BUILD
set -u
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
lib="$work/prefix/lib/tx30"
for file in bin/tx30 bin/drawlet3 lib/tx30/TX30.EXE lib/tx30/DRAWLET3.EXE lib/tx30/TX30.BAS \
            share/applications/tx30.desktop share/applications/drawlet3.desktop \
            share/icons/hicolor/64x64/apps/tx30.png share/icons/hicolor/64x64/apps/drawlet3.png \
            share/man/man1/tx30.1.gz share/man/man1/drawlet3.1.gz share/doc/tx30/changelog.Debian.gz; do
  [ -e "$work/prefix/$file" ] || fail "not installed: $file"
done
for program in TX30.EXE DRAWLET3.EXE; do
  readelf -S "$lib/$program" | grep -q '\.symtab' && fail "$program is installed with its symbols"
  [ -w "$lib/$program" ] && [ "$(id -u)" != 0 ] && fail "$program is installed writable"
  [ "$(stat -c %a "$lib/$program")" = 555 ] || fail "$program is installed with mode $(stat -c %a "$lib/$program")"
done

# Each page names the paths of this install, and the editor has a page of its own.
for page in tx30 drawlet3; do
  text=$(zcat "$work/prefix/share/man/man1/$page.1.gz")
  grep -q "^\.I $work/prefix/bin/$page\$" <<<"$text" || fail "$page.1 does not name $work/prefix/bin/$page"
  grep -q "$lib/" <<<"$text" || fail "$page.1 does not name $lib/"
  grep -q "/usr/local" <<<"$text" && fail "$page.1 names /usr/local"
  grep -q "^$page \\\\- " <<<"$text" || fail "$page.1 is not the page of $page: $(grep -A1 '^.SH NAME' <<<"$text")"
done
zcat "$work/prefix/share/man/man1/drawlet3.1.gz" | grep -q "Begin Drawing New" || fail "drawlet3.1 lacks the editor's menu"

# To the desktop and a shot; Esc there leaves the shell (status 0).
cat >"$work/to-desktop.txt" <<'SCRIPT'
wait 3000
key Enter
wait 3000
key Enter
wait 3000
shot desktop.png
key Esc
wait 5000
SCRIPT

mkdir "$work/home" "$work/elsewhere"
run() { (cd "$work/elsewhere" && env HOME="$work/home" XDG_DATA_HOME= "$@"); }

cp "$work/to-desktop.txt" "$work/elsewhere/"
run "$work/prefix/bin/tx30" --headless --script to-desktop.txt --clock "2026-12-22 10:00:00" \
  --limit 1 >"$work/out.txt" 2>&1 || fail "tx30 with a script named from elsewhere: $? $(cat "$work/out.txt")"
user="$work/home/.local/share/tx30"
links_installed() {
  for file in TX30.EXE DRAWLET3.EXE TX30.BAS; do
    [ -L "$1/$file" ] && [ "$(readlink "$1/$file")" = "$lib/$file" ] ||
      fail "$2: $1/$file is not a link to the installed one: $(ls -l "$1/$file" 2>&1)"
  done
}
links_installed "$user" "first start"
[ "$(stat -c %s "$user/TX30.CFG" 2>/dev/null)" = 24 ] || fail "no default TX30.CFG of 24 bytes in $user"
[ -s "$user/desktop.png" ] || fail "the script's shot is not in the program directory"
[ -s "$user/BASEFONT.DAT" ] || fail "no BASEFONT.DAT in $user"

# A program file put in place of its link (an older copy), one removed and a copy of the
# installed one are all linked again; the user's settings stay.
rm "$user/TX30.BAS" "$user/DRAWLET3.EXE" "$user/TX30.EXE"
echo 'REM old' >"$user/TX30.BAS"
cp "$lib/TX30.EXE" "$user/TX30.EXE"
printf '4\r\n0\r\n"red"\r\n0\r\n15\r\n' >"$user/TX30.CFG"
run "$work/prefix/bin/tx30" --headless --script to-desktop.txt --limit 1 >/dev/null 2>&1
links_installed "$user" "after a change"
grep -q red "$user/TX30.CFG" || fail "the user's TX30.CFG was replaced"
grep -q 'REM old' "$lib/TX30.BAS" && fail "the installed TX30.BAS was written through"

# --dir picks another directory; drawlet3 lays out its own file there.
run "$work/prefix/bin/drawlet3" --dir "$work/other" --headless --limit 1 >/dev/null 2>&1
[ "$?" = 124 ] || fail "drawlet3 --dir: status $? (124 expected at the limit)"
[ "$(readlink "$work/other/DRAWLET3.EXE")" = "$lib/DRAWLET3.EXE" ] || fail "drawlet3 --dir did not link DRAWLET3.EXE"
"$work/prefix/bin/tx30" --help | grep -q -- '--dir PATH' || fail "tx30 --help does not name --dir"

# The messages name the command as it was run: by its name on PATH (also when run by the path
# that PATH finds), by a path, through a link of another name, or the program file itself.
ln -s "$build/program/TX30.EXE" "$work/shell-of-old"
while IFS='|' read -r how path name command; do
  said() { (cd "$work/elsewhere" && env PATH="$path" HOME="$work/home" "$command" "$@" 2>&1); }
  out=$(said --limit)
  expected="$name: option '--limit' needs a value
Try '$name --help' for the options."
  [ "$out" = "$expected" ] || fail "$how: a missing value is said as: $out"
  out=$(said --frobnicate)
  [ "$out" = "$name: unknown option '--frobnicate'
Try '$name --help' for the options." ] || fail "$how: an unknown option is said as: $out"
  usage=$(said -h | head -1)
  [ "$usage" = "Usage: $name [options]" ] || fail "$how: the usage line is: $usage"
done <<CASES
on PATH|$work/prefix/bin:$PATH|tx30|tx30
on PATH|$work/prefix/bin:$PATH|drawlet3|drawlet3
by a path, on PATH|$work/prefix/bin:$PATH|drawlet3|$work/prefix/bin/drawlet3
by a path, not on PATH|$PATH|$work/prefix/bin/drawlet3|$work/prefix/bin/drawlet3
through a link|$PATH|$work/shell-of-old|$work/shell-of-old
the program file|$PATH|$build/program/DRAWLET3.EXE|$build/program/DRAWLET3.EXE
CASES

# The picture conversions work on the files of the folder they are started from, not of the
# program directory the command gives with --dir.
printf ' 2 , 1 \r\n 40  248 \r\n' >"$work/elsewhere/pic.dat"
run "$work/prefix/bin/drawlet3" --to-png pic.dat >/dev/null 2>&1 || fail "drawlet3 --to-png: status $?"
run "$work/prefix/bin/drawlet3" --from-png pic.png back.dat >/dev/null 2>&1 || fail "drawlet3 --from-png: status $?"
cmp -s "$work/elsewhere/pic.dat" "$work/elsewhere/back.dat" || fail "drawlet3 --to-png, --from-png: not the same picture back"

# Without TX30.BAS the start-up report fails; the shell says so on screen and on stderr.
mkdir "$work/dos"
cp "$build/program/TX30.EXE" "$build/program/DRAWLET3.EXE" "$work/dos/"
printf 'wait 3000\nkey Enter\nwait 3000\nkey Enter\nwait 1000\n' >"$work/dos/keys.txt"
(cd "$work/dos" && ./TX30.EXE --headless --script keys.txt >"$work/out.txt" 2>"$work/err.txt")
status=$?
[ "$status" = 1 ] || fail "without TX30.BAS: status $status, not 1"
grep -qx './TX30.EXE: File not found: TX30.BAS' "$work/err.txt" || fail "without TX30.BAS, stderr says: $(cat "$work/err.txt")"

[ "$failures" = 0 ] && echo "installed commands: all checks passed"
exit $((failures > 0))
