#!/usr/bin/env bash
# Runs every headless script in this folder against the game executable. A script names the
# command-line flags it needs on a first line "# flags: ...", the exit status it expects on a
# line "# expect-exit: N" (0 when absent), commands that prepare the data directory before the
# game starts on lines "# setup: COMMAND" (a setup that exits 77 skips the script: a tool it
# needs is missing), and checks to run on the files the game left behind on lines
# "# check: COMMAND". Setups and checks run in bash with DATA set to the data directory,
# SAVE_TOOL to the save-file inspector, WAV_CHECK to the recorded-sound checker, PATROLCITY to
# the game and E2E_DIR to this folder (a check may start the game again on the same data: a
# second launch). "$DATA" in the flags is the data directory. With arguments, only the scripts
# named (file names in this folder) are run: CTest runs each script as a test of its own.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
export SAVE_TOOL=${PATROLCITY_SAVE:-$(dirname "$exe")/tools/save/patrolcity-save}
export PATROLCITY=$exe
export E2E_DIR=$here
passed=0
failed=0
skipped=0
scripts=("$here"/*.script)
if [ "$#" -gt 0 ]; then
    scripts=()
    for name in "$@"; do
        if [ ! -f "$here/$name" ]; then
            echo "FAIL $name: no such script in $here"
            exit 1
        fi
        scripts+=("$here/$name")
    done
fi
for script in "${scripts[@]}"; do
    [ -e "$script" ] || continue
    name=$(basename "$script")
    flags=$(sed -n 's/^# flags: *//p' "$script" | head -n 1)
    expect=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n 1)
    expect=${expect:-0}
    DATA=$(mktemp -d)
    export DATA
    flags=${flags//\$DATA/$DATA}  # a flag may name a file in the data directory
    why=""
    skip=""
    while IFS= read -r setup; do
        bash -c "$setup" >>"$DATA/setup.log" 2>&1
        rc=$?
        if [ "$rc" = 77 ]; then
            skip="a setup step was skipped: $setup"
            break
        elif [ "$rc" != 0 ]; then
            why="setup failed: $setup"
            break
        fi
    done < <(sed -n 's/^# setup: *//p' "$script")
    if [ -n "$skip" ]; then
        skipped=$((skipped + 1))
        echo "skip $name: $skip"
        rm -rf "$DATA"
        continue
    fi
    status=0
    if [ -z "$why" ]; then
        # shellcheck disable=SC2086
        "$exe" --headless --data-dir "$DATA" --script "$script" $flags >"$DATA/out.log" 2>&1
        status=$?
    fi
    if [ -n "$why" ]; then
        :
    elif [ "$status" != "$expect" ]; then
        why="exit $status, expected $expect"
    else
        while IFS= read -r check; do
            if ! bash -c "$check" >>"$DATA/out.log" 2>&1; then
                why="check failed: $check"
                break
            fi
        done < <(sed -n 's/^# check: *//p' "$script")
    fi
    if [ -z "$why" ]; then
        passed=$((passed + 1))
        echo "ok   $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name: $why"
        cat "$DATA/setup.log" 2>/dev/null | tail -n 20 | sed 's/^/     /'
        tail -n 40 "$DATA/out.log" 2>/dev/null | sed 's/^/     /'
    fi
    rm -rf "$DATA"
done
echo "e2e: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
