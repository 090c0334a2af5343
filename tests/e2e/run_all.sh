#!/usr/bin/env bash
# Runs every headless script in this folder against the game executable. A script names the
# command-line flags it needs on a first line "# flags: ..." and the exit status it expects on
# a line "# expect-exit: N" (0 when absent).
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
passed=0
failed=0
for script in "$here"/*.script; do
    [ -e "$script" ] || continue
    flags=$(sed -n 's/^# flags: *//p' "$script" | head -n 1)
    expect=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n 1)
    expect=${expect:-0}
    data=$(mktemp -d)
    # shellcheck disable=SC2086
    "$exe" --headless --data-dir "$data" --script "$script" $flags >"$data/out.log" 2>&1
    status=$?
    if [ "$status" = "$expect" ]; then
        passed=$((passed + 1))
        echo "ok   $(basename "$script")"
    else
        failed=$((failed + 1))
        echo "FAIL $(basename "$script"): exit $status, expected $expect"
        tail -n 30 "$data/out.log" | sed 's/^/     /'
    fi
    rm -rf "$data"
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
