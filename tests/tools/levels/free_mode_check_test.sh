#!/usr/bin/env bash
# patrolcity-levels check on free-mode areas made to pass and to fail: a free-roam city whose
# zone and call missions are all played passes; one with a zone inside a building fails the
# layout check and names the mission that never started; the endless missions are played
# through, the getaway car caught, and paid; an endless objective inside a building fails with
# the mission left unplayed.
#   free_mode_check_test.sh PATROLCITY_LEVELS SOURCE_DIR
set -u
# shellcheck source=check_content.sh
source "$(dirname "$0")/check_content.sh"
cat > "$dir/content/levels/mode4.json" <<'JSON'
{ "mode": 4, "levels": [
  { "name": "Roam", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "freeRoam": { "waitTime": 3, "missions": [
      { "name": "Beat", "zone": { "position": [0, 0, 20], "radius": 3 },
        "steps": [{ "kind": "checkpoints", "points": [[0, 0, 45]], "onFoot": true }] },
      { "name": "Phoned In", "call": true,
        "steps": [{ "kind": "checkpoints", "points": [[0, 0, 70]], "onFoot": true }] }
    ] } },
  { "name": "Roam with a zone indoors", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "freeRoam": { "waitTime": 3, "missions": [
      { "name": "Walled In", "zone": { "position": [30, 0, 30], "radius": 3 },
        "steps": [{ "kind": "checkpoints", "points": [[0, 0, 40]], "onFoot": true }] }
    ] } },
  { "name": "Endless", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "endless": {
      "spots": [{ "position": [0, 0, 20], "radius": 3 }, { "position": [0, 0, 70], "radius": 3 }],
      "missions": [
        { "briefing": "First.", "details": ["Siren", "Chase", "Corner"], "objectives": [[0, 0, 40]] },
        { "briefing": "Second.", "details": ["Siren", "Chase", "Corner"], "objectives": [[0, 0, 95]],
          "chase": { "position": [7, 0, 112], "yaw": 180, "distance": 10 } }
      ] } },
  { "name": "Endless with an objective indoors", "spawn": { "position": [0, 0, 0], "yaw": 0 },
    "endless": {
      "spots": [{ "position": [0, 0, 20], "radius": 3 }],
      "missions": [
        { "briefing": "First.", "details": ["Siren", "Chase", "Corner"], "objectives": [[0, 0, 40]] },
        { "briefing": "Second.", "details": ["Siren", "Chase", "Corner"], "objectives": [[30, 0, 30]] }
      ] } }
] }
JSON
# shellcheck source=check_run.sh
source "$(dirname "$0")/check_run.sh"
expect "the zone's and the call's missions are both played" '^4 +1 +checkpoints +won .*2 of 2 missions completed: Beat, Phoned In'
expect "a zone inside a building fails the layout check" '^4 +2 .*Zone1 at \(30, 0, 30\) (is off the navigation mesh|cannot be reached from the spawn)'
expect "the mission of an unreachable zone is named as never started" '^4 +2 .*unwon .*Walled In never started'
expect "the endless missions are played through and paid" '^4 +3 +endless +won .*2 endless missions briefed, 2 played through \(1 getaway cars caught\), 2 paid 200 coins into the save file'
expect "an endless objective inside a building fails the layout check" '^4 +4 .*Objective1 at \(30, 0, 30\) (is off the navigation mesh|cannot be reached from the spawn)'
expect "an endless mission that cannot be finished leaves the row unwon" '^4 +4 +endless +unwon .*1 of 2 endless missions played through'
expect "the summary counts the failures" '^4 levels, 2 passed, 2 failed'
exit $fail
