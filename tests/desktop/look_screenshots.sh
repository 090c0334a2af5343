#!/usr/bin/env bash
# Plays a few moments of the game in a window under Xvfb, each ending in a screenshot kept in
# SHOTS (the build folder's "screenshots"), and checks that each picture shows what it should:
# the bike's wheels and the lane markings where they belong, the water's blue, the result panels'
# cards and titles. To add a picture: a script in tests/desktop/look/ and one `shot` line below.
# Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
check=${LOOK_CHECK:?set LOOK_CHECK to the look_check program}
shots=${SHOTS:?set SHOTS to the folder for the screenshots}
if ! command -v xvfb-run >/dev/null 2>&1; then
    if [ "${PC_REQUIRE_XVFB:-0}" = 1 ]; then
        echo "FAIL: xvfb-run is not installed and PC_REQUIRE_XVFB=1 requires the window tests"
        exit 1
    fi
    echo "SKIP: xvfb-run is not installed (Debian: xvfb xauth); the screenshot test needs it"
    exit 77
fi
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The drivers behind the window keep allocations of their own until exit (see window_smoke.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A copy of the content whose timed level runs out in three seconds, for the failure panel.
content="$work/content"
cp -r "$here/../../content" "$content"
sed -i 's/"timeLimit": 60,/"timeLimit": 3,/' "$content/levels/mode1.json"

failed=0
# shot NAME "FLAGS" CHECK...: plays look/NAME.script with FLAGS, then checks look_NAME.png.
shot() {
    local name=$1 flags=$2
    shift 2
    # The light follows the calendar clock: a picture that names no time is taken at noon.
    case " $flags " in *" --clock "*) ;; *) flags="--clock 2026-06-15T12:00:00 $flags" ;; esac
    local dir="$work/$name"
    mkdir -p "$dir/data"
    # shellcheck disable=SC2086
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --data-dir "$dir/data" $flags \
        --script "$here/look/$name.script" >out.log 2>&1)
    local status=$?
    if [ "$status" != 0 ] || [ ! -s "$dir/look_$name.png" ]; then
        echo "FAIL: $name: the game exited with $status or wrote no picture"
        tail -n 30 "$dir/out.log" | sed 's/^/    /'
        failed=1
        return
    fi
    if grep -q "could not be loaded" "$dir/out.log"; then
        echo "FAIL: $name: a model or sprite of the content did not load"
        grep "could not be loaded" "$dir/out.log" | sed 's/^/    /'
        failed=1
    fi
    cp "$dir/look_$name.png" "$shots/"
    if ! "$check" "$dir/look_$name.png" 1280 720 "$@"; then
        echo "FAIL: $name: the picture is not what it should be (kept in $shots/look_$name.png)"
        failed=1
        return
    fi
    echo "ok: $name ($shots/look_$name.png)"
}

# Regions are fractions of the picture from its top-left corner.
hud="health:0.03,0.03,0.24,0.07:hue=100-150:0.5"
shot bike_riding "--scene 2 --mode 1 --level 1" 3000 \
    "sky:0.3,0.0,0.45,0.08:hue=195-225:0.3" \
    "road:0.3,0.75,0.7,0.98:near=3A3D42/40:0.4" \
    "lane-markings:0.15,0.35,0.85,0.65:near=E8E8E8/45:0.002" \
    "bike-wheels:0.46,0.55,0.54,0.72:near=202226/30:0.04" \
    "bike-livery:0.46,0.4,0.54,0.6:hue=210-230:0.1" "$hud"
shot boat_level "--scene 2 --mode 2 --level 1" 3000 \
    "water:0.0,0.65,1.0,1.0:hue=190-215:0.5" "$hud"
shot city_car "--scene 2 --mode 1 --level 1" 3000 \
    "road:0.2,0.8,0.8,1.0:near=3A3D42/45:0.2" "$hud"
shot level_complete "--scene 2 --mode 1 --level 1 --analytics-ready" 1500 \
    "card:0.35,0.35,0.65,0.6:near=101820/30:0.4" \
    "title:0.25,0.12,0.75,0.3:hue=40-55:0.02" \
    "main-button:0.3,0.6,0.7,0.8:near=1E4FA0/40:0.05"
shot level_failed "--scene 2 --mode 1 --level 3 --content-dir $content" 1500 \
    "card:0.35,0.35,0.65,0.6:near=101820/30:0.4" \
    "title:0.25,0.12,0.75,0.3:hue=350-12:0.02"
shot pause "--scene 2 --mode 1 --level 1" 1500 \
    "card:0.35,0.25,0.65,0.75:near=101820/40:0.2" \
    "resume-button:0.35,0.25,0.65,0.45:near=1E4FA0/40:0.1"

# Night: lit windows (warm bright pixels) on the façades and a dark sky at 23:00; the day's
# picture of the same street has none of them.
night_and_day() {
    local windows="0.0,0.05,0.45,0.45:near=F2D98A/40"
    shot night_street "--scene 2 --mode 1 --level 1 --clock 2026-01-31T23:00:00" 2000 \
        "lit-windows:$windows:0.01" \
        "dark-sky:0.38,0.0,0.47,0.06:near=0C1428/30:0.3" "$hud"
    if ! "$check" "$shots/look_bike_riding.png" 1280 720 0 "lit-windows:$windows:<0.002" \
        "dark-sky:0.38,0.0,0.47,0.06:near=0C1428/30:<0.01"; then
        echo "FAIL: bike_riding: the day's picture has lit windows or a night sky"
        failed=1
    fi
}
night_and_day

[ "$failed" = 0 ] || exit 1
echo "ok: screenshots in $shots"
