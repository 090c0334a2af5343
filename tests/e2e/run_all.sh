#!/usr/bin/env bash
# Runs every headless script in this folder against the game executable. A script names the
# command-line flags it needs on a first line "# flags: ...", the exit status it expects on a
# line "# expect-exit: N" (0 when absent), and checks to run on the files the game left behind
# on lines "# check: COMMAND" (run by bash with DATA set to the data directory and SAVE_TOOL to
# the save-file inspector, WAV_CHECK to the recorded-sound checker). "$DATA" in the flags is
# the data directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
export SAVE_TOOL=${PATROLCITY_SAVE:-$(dirname "$exe")/tools/save/patrolcity-save}
passed=0
failed=0
for script in "$here"/*.script; do
    [ -e "$script" ] || continue
    name=$(basename "$script")
    flags=$(sed -n 's/^# flags: *//p' "$script" | head -n 1)
    expect=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n 1)
    expect=${expect:-0}
    DATA=$(mktemp -d)
    export DATA
    flags=${flags//\$DATA/$DATA}  # a flag may name a file in the data directory
    # shellcheck disable=SC2086
    "$exe" --headless --data-dir "$DATA" --script "$script" $flags >"$DATA/out.log" 2>&1
    status=$?
    why=""
    if [ "$status" != "$expect" ]; then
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
        tail -n 40 "$DATA/out.log" | sed 's/^/     /'
    fi
    rm -rf "$DATA"
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
