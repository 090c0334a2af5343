#!/usr/bin/env bash
# A mode's last level played to its end by the autopilot (the inputs a player has, nothing
# else) in a fresh data folder: the level is won, the victory panel's Next leads to the menu,
# and the save file holds the level's reward (a new save has no coins; a won level pays 500).
#   level20_test.sh PATROLCITY_LEVELS PATROLCITY_SAVE [MODE]
set -u
tool=${1:?the patrolcity-levels program}
save=${2:?the save-file inspector}
mode=${3:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data="$dir/data"  # not there yet: the game makes its save file from nothing
"$tool" play --mode "$mode" --level 20 --data-dir "$data" >"$dir/result.json"
status=$?
cat "$dir/result.json"
fail=0
[ "$status" = 0 ] || { echo "FAIL: the level's run exited with $status"; fail=1; }
grep -q '"won":true' "$dir/result.json" || { echo "FAIL: level 20 of mode $mode was not won"; fail=1; }
grep -q '"next":"menu"' "$dir/result.json" || { echo "FAIL: Next after level 20 does not lead to the menu"; fail=1; }
if [ ! -f "$data/Data/GameData" ]; then
    echo "FAIL: no save file in $data/Data"
    exit 1
fi
"$save" dump "$data/Data/GameData" >"$dir/save.json" || { echo "FAIL: the save file cannot be read"; exit 1; }
grep -Eq '"coins": 500,?$' "$dir/save.json" || {
    echo "FAIL: the save file does not hold the level's 500 coins:"
    grep '"coins"' "$dir/save.json"
    fail=1
}
exit $fail
