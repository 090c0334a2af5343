#!/usr/bin/env bash
# Plays the menus in a real window under Xvfb with synthetic mouse clicks only, from the main
# menu to the first level, and checks a picture of every screen on the way (size, not one flat
# colour). Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
# PC_KEEP_SCREENSHOTS=DIR keeps the pictures.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
check=${PNG_CHECK:?set PNG_CHECK to the png_check program}
if ! command -v xvfb-run >/dev/null 2>&1; then
    if [ "${PC_REQUIRE_XVFB:-0}" = 1 ]; then
        echo "FAIL: xvfb-run is not installed and PC_REQUIRE_XVFB=1 requires the window test"
        exit 1
    fi
    echo "SKIP: xvfb-run is not installed (Debian: xvfb xauth); the menus window test needs it"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir data
# As in window_smoke.sh: the window's drivers keep allocations of their own until exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --data-dir "$work/data" --scene 1 \
    --script "$here/menus_by_mouse.steps" >out.log 2>&1
status=$?
fail() {
    echo "FAIL: $1"
    tail -n 40 out.log | sed 's/^/    /'
    exit 1
}
[ "$status" = 0 ] || fail "the game exited with $status"
grep -q "^Window 1280x720 with OpenGL" out.log || fail "the game did not open its window"
for shot in daily_reward profile rating modes levels garage characters guns; do
    [ -s "$shot.png" ] || fail "no picture of the $shot screen"
    "$check" "$shot.png" 1280 720 64 || fail "the picture of the $shot screen is not the one expected"
done
# The clicks went through the window's pointer, not through object paths.
grep -q "Main_Menu_scene_Play_Btn_Clicked" out.log || fail "Play was not clicked"
if [ -n "${PC_KEEP_SCREENSHOTS:-}" ]; then mkdir -p "$PC_KEEP_SCREENSHOTS" && cp ./*.png "$PC_KEEP_SCREENSHOTS"/; fi
echo "ok: menus window test"
