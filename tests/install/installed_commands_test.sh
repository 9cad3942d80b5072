#!/usr/bin/env bash
# The installed commands: cmake --install into a scratch prefix, then tx30 and drawlet3 with a
# fresh HOME lay out and use the user's program directory, --dir picks another, a changed
# program file is put back while the user's files stay; and a program directory without
# TX30.BAS ends with the failure on the standard error. Usage: installed_commands_test.sh BUILD
set -u
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
for file in bin/tx30 bin/drawlet3 lib/tx30/TX30.EXE lib/tx30/DRAWLET3.EXE lib/tx30/TX30.BAS \
            share/applications/tx30.desktop share/applications/drawlet3.desktop \
            share/icons/hicolor/64x64/apps/tx30.png share/icons/hicolor/64x64/apps/drawlet3.png \
            share/man/man1/tx30.1; do
  [ -e "$work/prefix/$file" ] || fail "not installed: $file"
done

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
for file in TX30.EXE DRAWLET3.EXE TX30.BAS; do
  cmp -s "$user/$file" "$work/prefix/lib/tx30/$file" || fail "$file in the user's directory differs from the installed one"
done
[ "$(stat -c %s "$user/TX30.CFG" 2>/dev/null)" = 24 ] || fail "no default TX30.CFG of 24 bytes in $user"
[ -s "$user/desktop.png" ] || fail "the script's shot is not in the program directory"
[ -s "$user/BASEFONT.DAT" ] || fail "no BASEFONT.DAT in $user"

# A program file changed since (an older version) is put back; the user's settings stay.
echo 'REM old' >"$user/TX30.BAS"
printf '4\r\n0\r\n"red"\r\n0\r\n15\r\n' >"$user/TX30.CFG"
run "$work/prefix/bin/tx30" --headless --script to-desktop.txt --limit 1 >/dev/null 2>&1
cmp -s "$user/TX30.BAS" "$work/prefix/lib/tx30/TX30.BAS" || fail "a changed TX30.BAS was not put back"
grep -q red "$user/TX30.CFG" || fail "the user's TX30.CFG was replaced"

# --dir picks another directory; drawlet3 lays out its own file there.
run "$work/prefix/bin/drawlet3" --dir "$work/other" --headless --limit 1 >/dev/null 2>&1
[ "$?" = 124 ] || fail "drawlet3 --dir: status $? (124 expected at the limit)"
cmp -s "$work/other/DRAWLET3.EXE" "$work/prefix/lib/tx30/DRAWLET3.EXE" || fail "drawlet3 --dir did not lay out DRAWLET3.EXE"
"$work/prefix/bin/tx30" --help | grep -q -- '--dir PATH' || fail "tx30 --help does not name --dir"

# Without TX30.BAS the start-up report fails; the shell says so on screen and on stderr.
mkdir "$work/dos"
cp "$build/program/TX30.EXE" "$build/program/DRAWLET3.EXE" "$work/dos/"
printf 'wait 3000\nkey Enter\nwait 3000\nkey Enter\nwait 1000\n' >"$work/dos/keys.txt"
(cd "$work/dos" && ./TX30.EXE --headless --script keys.txt >"$work/out.txt" 2>"$work/err.txt")
status=$?
[ "$status" = 1 ] || fail "without TX30.BAS: status $status, not 1"
grep -qx 'TX30.EXE: File not found: TX30.BAS' "$work/err.txt" || fail "without TX30.BAS, stderr says: $(cat "$work/err.txt")"

[ "$failures" = 0 ] && echo "installed commands: all checks passed"
exit $((failures > 0))
