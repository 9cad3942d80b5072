# Sourced by the window tests that end a program from outside ($work and $program_dir set, a
# `fail` function defined): a program directory laid out for a case, and the check that
# every file the programs keep (TX30.CFG, BASEFONT.DAT) is as it was before the run or
# whole, never cut short, and that nothing else is left in the directory.

# The files of a finished first start, made headless: what "whole" means for each kept file.
makeWholeFiles() {
    mkdir "$work/whole"
    cp "$program_dir"/* "$work/whole/"
    (cd "$work/whole" && printf 'wait 2500\nkey Enter\nwait 3000\nkey Enter\nwait 500\n' >first.script &&
        ./TX30.EXE --headless --script first.script --limit 0.1 >/dev/null 2>&1 && rm first.script)
    for kept in TX30.CFG BASEFONT.DAT; do
        [ -s "$work/whole/$kept" ] || { echo "FAIL: the headless first start wrote no $kept"; exit 1; }
    done
}

layOut() { # DIR fresh|ready
    mkdir -p "$1"
    cp "$program_dir/TX30.EXE" "$program_dir/DRAWLET3.EXE" "$program_dir/TX30.BAS" "$1/"
    [ "$2" = ready ] && cp "$work/whole/TX30.CFG" "$work/whole/BASEFONT.DAT" "$1/"
    mkdir -p "$1.before" && cp "$1"/* "$1.before/"
}

# Every file is as before the run, or whole; none is new but the kept ones.
checkFiles() { # NAME DIR
    local file name
    for file in "$2"/*; do
        name=$(basename "$file")
        if cmp -s "$file" "$2.before/$name"; then continue; fi
        case "$name" in
        TX30.CFG | BASEFONT.DAT)
            cmp -s "$file" "$work/whole/$name" || fail "$1: $name is neither as before nor whole ($(stat -c %s "$file") bytes)"
            ;;
        *) fail "$1: $name was left in the directory" ;;
        esac
    done
    for file in "$2.before"/*; do
        [ -e "$2/$(basename "$file")" ] || fail "$1: $(basename "$file") is gone"
    done
}

