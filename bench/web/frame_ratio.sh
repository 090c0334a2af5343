#!/usr/bin/env bash
# The wasm headless frame against the native one, in one run: the level checker's autopilot
# plays a short and a long level of the same mode in the desktop build and in the wasm build
# under node, and the cost of a frame is the difference of the two runs' wall times over the
# difference of their frames, so the start (node, the module's compile, the content) falls
# out. Each run is repeated and the fastest taken, on a shared machine.
#
#   bench/web/frame_ratio.sh [NATIVE_LEVELS] [WASM_LEVELS_JS] [MODE SHORT LONG [REPEATS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$root/build/tools/levels/patrolcity-levels}
wasm=${2:-$root/build-web/cmake/tools/levels/patrolcity-levels.js}
mode=${3:-1}
short=${4:-1}
long=${5:-20}
repeats=${6:-3}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# KIND LEVEL -> "wall-seconds frames" (the fastest of the repeats)
run() {
    local kind=$1 level=$2 best="" frames=0
    for _ in $(seq "$repeats"); do
        rm -rf "$data/d" && mkdir -p "$data/d"
        local cmd=("$native")
        [ "$kind" = wasm ] && cmd=(node --no-experimental-fetch "$wasm")
        local start end json
        start=$(date +%s.%N)
        json=$("${cmd[@]}" play --mode "$mode" --level "$level" --content-dir "$root/content" --data-dir "$data/d")
        end=$(date +%s.%N)
        local t
        t=$(echo "$end - $start" | bc -l)
        frames=$(echo "$json" | python3 -c 'import json,sys; print(round(json.loads(sys.stdin.read().splitlines()[-1])["simulated"] * 60))')
        if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
    done
    echo "$best $frames"
}

read -r ns nsf < <(run native "$short")
read -r nl nlf < <(run native "$long")
read -r ws wsf < <(run wasm "$short")
read -r wl wlf < <(run wasm "$long")
fn=$(echo "($nl - $ns) * 1000 / ($nlf - $nsf)" | bc -l)
fw=$(echo "($wl - $ws) * 1000 / ($wlf - $wsf)" | bc -l)
printf 'mode %s, levels %s and %s: %d and %d frames\n' "$mode" "$short" "$long" "$nsf" "$nlf"
printf 'native: %.2f s and %.2f s, %.4f ms a frame\n' "$ns" "$nl" "$fn"
printf 'wasm:   %.2f s and %.2f s, %.4f ms a frame (start %.2f s)\n' "$ws" "$wl" "$fw" \
    "$(echo "$ws - $wsf * $fw / 1000" | bc -l)"
printf 'wasm / native frame: %.2f (goal <= 1.5)\n' "$(echo "$fw / $fn" | bc -l)"
