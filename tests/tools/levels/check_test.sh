#!/usr/bin/env bash
# patrolcity-levels check against level tables made to fail: each broken level must fail with
# its reason, the sound ones must pass, and the program must exit 1. The tables borrow the
# shipped content's settings, sounds and navigation meshes.
#   check_test.sh PATROLCITY_LEVELS SOURCE_DIR
set -u
# shellcheck source=check_content.sh
source "$(dirname "$0")/check_content.sh"
cat > "$dir/content/levels/mode1.json" <<'JSON'
{ "mode": 1, "levels": [
  { "name": "Sound", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "checkpoints", "points": [[0, 0, 40], [0, 0, 100], [60, 0, 120]] }] },
  { "name": "Checkpoint in a building", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "checkpoints", "points": [[0, 0, 40], [30, 0, 30]] }] },
  { "name": "Too tight", "spawn": { "position": [0, 0, 0], "yaw": 0 }, "timeLimit": 8,
    "steps": [{ "kind": "checkpoints", "points": [[0, 0, 60], [60, 0, 60], [60, 0, 120]] }] },
  { "name": "Won by waiting", "spawn": { "position": [0, 0, 0], "yaw": 0 }, "timeLimit": 60,
    "steps": [{ "kind": "checkpoints", "points": [[0, 0, 3]] }] },
  { "name": "Last", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "checkpoints", "points": [[0, 0, 40]] }] },
  { "name": "Round the corner", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "kills", "enemy": "target", "targets": [[30, 0, 54]] }] },
  { "name": "Target in a building", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "kills", "enemy": "target", "targets": [[0, 0, 30], [30, 0, 30]] }] },
  { "name": "Escort into an ambush", "spawn": { "position": [0, 0, -20], "yaw": 0 },
    "bus": { "route": [[0, 0, 0], [0, 0, 120]], "speed": 8, "leash": 40, "leashTime": 8 },
    "steps": [{ "kind": "chase", "destination": [0, 0, 120], "distance": 15,
                "gang": [[-4, 0, 134], [4, 0, 138]], "enemy": "target" },
              { "kind": "checkpoints", "points": [[0, 0, 60]] }] },
  { "name": "Up the ladder", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "checkpoints", "onFoot": true, "points": [[14, 8, 16]],
                "ladder": { "foot": [14, 0, 10], "yaw": 180 } }] },
  { "name": "Roof without a ladder", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "checkpoints", "onFoot": true, "points": [[-14, 8, -16]] }] }
] }
JSON
cat > "$dir/content/levels/mode2.json" <<'JSON'
{ "mode": 2, "levels": [
  { "name": "A kind from the future", "spawn": { "position": [400, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "rescue", "points": [[400, 0, 50]] }] }
] }
JSON
# shellcheck source=check_run.sh
source "$(dirname "$0")/check_run.sh"
expect "a sound level is won and Next leads on" '^1 +1 +checkpoints +won .*next: level 2'
expect "a checkpoint inside a building fails the layout check" '^1 +2 .*CheckPoint2 at \(30, 0, 30\) (is off the navigation mesh|cannot be reached from the spawn)'
expect "a time limit too tight is lost on the clock" '^1 +3 .*lost: the time ran out'
expect "a timed level won by doing nothing fails" '^1 +4 .*FAILED.*won by doing nothing'
expect "the last level's Next leads to the menu" '^1 +5 +checkpoints +won .*next: menu'
expect "a target round a block's corner is shot from where nothing stands between" '^1 +6 +kills +won '
expect "a kill target inside a building fails the layout check" '^1 +7 .*Target2 at \(30, 1, 30\) (is off the navigation mesh|cannot be reached from the spawn)'
expect "once the bus is in, the escort fights the gang and goes on" '^1 +8 +chase\+checkpoints +won .*next: level 9'
expect "a roof is climbed to up its ladder" '^1 +9 +checkpoints +won '
expect "a roof point no ladder serves fails the layout check" '^1 +10 .*CheckPoint1 at \(-14, 8, -16\) stands on a roof with no ladder up to it'
expect "an unknown step kind is a failure with its reason" '^2 +1 +rescue .*unsupported step kind rescue'
expect "the summary counts the failures" '^11 levels, 5 passed, 6 failed'
grep -q "checking levels: 11 of 11 done" "$dir/progress.txt" || { echo "FAIL: no progress line"; fail=1; }
# A list of modes checks those modes only (mode 6 has no table here: nothing of it is played).
"$tool" check --content-dir "$dir/content" --mode 2,6 --jobs 1 >"$dir/some.txt" 2>/dev/null
status=$?
[ "$status" = 1 ] || { echo "FAIL: --mode 2,6 exit status $status, expected 1"; fail=1; }
grep -Eq '^1 levels, 0 passed, 1 failed' "$dir/some.txt" || { echo "FAIL: --mode 2,6 checked other modes"; cat "$dir/some.txt"; fail=1; }
grep -Eq '^1 +[0-9]' "$dir/some.txt" && { echo "FAIL: --mode 2,6 played a level of mode 1"; fail=1; }
# A number no double holds (1e999) in a table is one clear line naming the file, not an abort.
printf '{"mode": 3, "levels": [{"name": "Far", "spawn": {"position": [0, 0, 0], "yaw": 1e999},
  "steps": [{"kind": "checkpoints", "points": [[0, 0, 40]]}]}]}\n' >"$dir/content/levels/mode3.json"
"$tool" check --content-dir "$dir/content" --mode 3 --jobs 1 >"$dir/huge.txt" 2>&1
status=$?
[ "$status" = 1 ] || { echo "FAIL: a number out of range: exit status $status, expected 1"; fail=1; }
grep -q "levels/mode3.json: a number is out of range" "$dir/huge.txt" ||
    { echo "FAIL: a number out of range is not named"; cat "$dir/huge.txt"; fail=1; }
exit $fail
