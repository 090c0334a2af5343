#!/usr/bin/env bash
# patrolcity-levels check on boat levels with steps on foot out on the harbour: the level builds
# a jetty round each, and the check proves it reached, the jetty's berth by water from the spawn
# and its deck on foot from its landing. A jetty whose berth lies past the harbour's end fails.
#   jetty_check_test.sh PATROLCITY_LEVELS SOURCE_DIR
set -u
# shellcheck source=check_content.sh
source "$(dirname "$0")/check_content.sh"
cat > "$dir/content/levels/mode2.json" <<'JSON'
{ "mode": 2, "levels": [
  { "name": "Smugglers on their jetty", "spawn": { "position": [400, 0, 0], "yaw": 0 },
    "steps": [{ "kind": "kills", "enemy": "target", "targets": [[420, 0, 90], [426, 0, 94]] }] },
  { "name": "A jetty at the harbour's end", "spawn": { "position": [712, 0, 110], "yaw": 0 },
    "steps": [{ "kind": "kills", "enemy": "target", "targets": [[700, 0, 110], [710, 0, 112]] }] }
] }
JSON
# shellcheck source=check_run.sh
source "$(dirname "$0")/check_run.sh"
expect "a step on foot on the harbour is played from its jetty" '^2 +1 +kills +won '
expect "a berth past the harbour's end cannot be sailed to" '^2 +2 .*the berth of Levels/Mode2Level2/Jetty1 at \([0-9, -]+\) cannot be reached by water from the spawn'
expect "the summary counts the failure" '^2 levels, 1 passed, 1 failed'
exit $fail
