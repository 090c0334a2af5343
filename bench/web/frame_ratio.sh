#!/usr/bin/env bash
# The wasm headless frame against the native one, in one run: the level checker's autopilot
# plays the same levels in the desktop build and in the wasm build under node, one at a time
# on an otherwise idle core, and the wall time per simulated frame of each is compared
# (node's start and the module's compile are in the wasm figure; long levels keep that small).
#
#   bench/web/frame_ratio.sh [NATIVE_LEVELS] [WASM_LEVELS_JS] [MODE:LEVEL...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$root/build/tools/levels/patrolcity-levels}
wasm=${2:-$root/build-web/cmake/tools/levels/patrolcity-levels.js}
shift $(($# > 2 ? 2 : $#))
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1:10 1:20 2:5)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

run() {  # KIND MODE LEVEL -> "seconds simulated"
    local kind=$1 mode=$2 level=$3 start end json
    rm -rf "$data/$kind" && mkdir -p "$data/$kind"
    start=$(date +%s.%N)
    if [ "$kind" = native ]; then
        json=$(taskset -c 2 "$native" play --mode "$mode" --level "$level" --content-dir "$root/content" --data-dir "$data/$kind")
    else
        json=$(taskset -c 2 node --no-experimental-fetch "$wasm" play --mode "$mode" --level "$level" \
            --content-dir "$root/content" --data-dir "$data/$kind")
    fi
    end=$(date +%s.%N)
    echo "$(echo "$end - $start" | bc) $(echo "$json" | python3 -c 'import json,sys; print(json.loads(sys.stdin.read().splitlines()[-1])["simulated"])')"
}

printf '%-8s %14s %14s %8s\n' level "native ms/frame" "wasm ms/frame" ratio
total_n=0
total_w=0
for entry in "${levels[@]}"; do
    mode=${entry%%:*}
    level=${entry##*:}
    read -r tn sn < <(run native "$mode" "$level")
    read -r tw sw < <(run wasm "$mode" "$level")
    fn=$(echo "$tn * 1000 / ($sn * 60)" | bc -l)
    fw=$(echo "$tw * 1000 / ($sw * 60)" | bc -l)
    printf '%-8s %14.3f %14.3f %8.2f\n' "$mode-$level" "$fn" "$fw" "$(echo "$fw / $fn" | bc -l)"
    total_n=$(echo "$total_n + $fn" | bc -l)
    total_w=$(echo "$total_w + $fw" | bc -l)
done
printf 'wasm / native over all the levels: %.2f (goal <= 1.5)\n' "$(echo "$total_w / $total_n" | bc -l)"
