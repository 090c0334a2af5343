#!/usr/bin/env bash
# Plays every level of one mode with the level checker's autopilot twice, in the desktop build
# and in the wasm build under node, and fails when a level is won in one and lost in the other
# (or fails to run in either). The rows go to stdout; the runs' output to $OUT.
#
#   tests/web/levels_match_native.sh NATIVE_LEVELS WASM_LEVELS_JS [MODE] [JOBS]
set -euo pipefail
native=$1
wasm=$2
mode=${3:-1}
jobs=${4:-4}
root=$(cd "$(dirname "$0")/../.." && pwd)
content=$root/content
out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levels']))" \
    "$content/levels/mode$mode.json")

play_one() {
    local kind=$1 level=$2 dir="$out/$1-$2"
    rm -rf "$dir" && mkdir -p "$dir"
    if [ "$kind" = native ]; then
        "$native" play --mode "$mode" --level "$level" --content-dir "$content" --data-dir "$dir" \
            >"$dir/result.json" 2>"$dir/stderr" || true
    else
        node --no-experimental-fetch "$wasm" play --mode "$mode" --level "$level" --content-dir "$content" \
            --data-dir "$dir" >"$dir/result.json" 2>"$dir/stderr" || true
    fi
}
export -f play_one
export native wasm mode content out
start=$(date +%s)
for level in $(seq 1 "$count"); do
    echo "native $level"
    echo "wasm $level"
done | xargs -P "$jobs" -n 2 bash -c 'play_one "$0" "$1"'
echo "played $count levels of mode $mode twice in $(($(date +%s) - start)) s"

python3 - "$out" "$count" <<'PY'
import json, sys
out, count = sys.argv[1], int(sys.argv[2])

def result(kind, level):
    try:
        with open(f"{out}/{kind}-{level}/result.json") as f:
            lines = [l for l in f.read().splitlines() if l.startswith("{")]
        r = json.loads(lines[-1])
        return "won" if r["won"] else "lost", r.get("time", 0.0), r.get("reason", "")
    except (OSError, IndexError, ValueError, KeyError) as e:
        return "no result", 0.0, str(e)

bad = 0
print(f"{'level':>5}  {'native':<10} {'wasm':<10} time native / wasm")
for level in range(1, count + 1):
    n, w = result("native", level), result("wasm", level)
    same = n[0] == w[0] and n[0] != "no result"
    bad += not same
    print(f"{level:>5}  {n[0]:<10} {w[0]:<10} {n[1]:7.2f} / {w[1]:7.2f}  {'' if same else 'DIFFERENT ' + n[2] + ' | ' + w[2]}")
print(f"{count - bad} passed, {bad} failed")
sys.exit(1 if bad else 0)
PY
