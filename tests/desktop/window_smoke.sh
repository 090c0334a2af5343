#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, plays six seconds of the first level from a
# script that ends with a screenshot, and checks the picture (size, not one flat colour). Then
# plays bike level 2 on foot: once the pistol is drawn a real mouse click (xdotool) fires it,
# the count on the HUD drops, and the picture of the player with the gun is checked too.
# Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
check=${PNG_CHECK:?set PNG_CHECK to the png_check program}
. "$here/xvfb_common.sh"
xvfb_require "the window smoke test"
xvfb_workdir
cd "$work" || exit 1
mkdir data
# The window's sound goes to OpenAL Soft's null output: the speaker path runs, no sound card.
export ALSOFT_DRIVERS=null
xvfb_game "$exe" --data-dir "$work/data" --scene 2 --mode 1 --level 1 \
    --script "$here/../e2e/desktop_screenshot.script" >out.log 2>&1
status=$?
xvfb_window_ran "$status"
grep -q "Sound on the default output" out.log || xvfb_fail "the window's sound output did not start"
[ -s desktop_smoke.png ] || xvfb_fail "no screenshot was written"
"$check" desktop_smoke.png 1280 720 64 || xvfb_fail "the screenshot is not the picture expected"
if [ -n "${PC_KEEP_SCREENSHOT:-}" ]; then cp desktop_smoke.png "$PC_KEEP_SCREENSHOT"; fi

# Firing with the mouse. The click is an X event from outside the game, sent once the game's
# log shows the drawn pistol's full magazine.
if ! command -v xdotool >/dev/null 2>&1; then
    if [ "${PC_REQUIRE_XVFB:-0}" = 1 ]; then xvfb_fail "xdotool is not installed (Debian: xdotool)"; fi
    echo "ok: window smoke test (firing skipped: xdotool is not installed)"
    exit 0
fi
mkdir fire-data
cat >fire.sh <<'INNER'
# Line-buffered, so the log shows the drawn gun while the game runs. stdbuf preloads a small
# library; a sanitizer build would refuse to start behind it without the link-order check off.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" stdbuf -oL "$1" --data-dir "$2" --scene 2 --mode 1 --level 2 --quality low --script "$3" >fire.log 2>&1 &
game=$!
for _ in $(seq 1 1800); do
    grep -q "Ammo: 12 / 96" fire.log 2>/dev/null && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
# The pointer first comes to rest over the view, then the button goes down and up, held long
# enough to span whole frames of a loaded machine (the run draws at low quality to keep them
# short). A click the game did not see is tried again, until the shot shows.
for _ in $(seq 1 20); do
    kill -0 "$game" 2>/dev/null || break
    xdotool mousemove 640 360
    sleep 0.2
    xdotool mousedown 1
    sleep 1.0
    xdotool mouseup 1
    for _ in $(seq 1 20); do
        grep -q "Ammo: 11 / 96" fire.log 2>/dev/null && break 2
        sleep 0.1
    done
done
wait "$game"
INNER
xvfb_game bash fire.sh "$exe" "$work/fire-data" "$here/window_fire.script"
status=$?
cp fire.log out.log
[ "$status" = 0 ] || xvfb_fail "firing in the window: the game exited with $status"
grep -q "Ammo: 11 / 96" fire.log || xvfb_fail "the click did not fire the pistol"
[ -s window_fire.png ] || xvfb_fail "no screenshot on foot was written"
"$check" window_fire.png 1280 720 64 || xvfb_fail "the screenshot on foot is not the picture expected"
if [ -n "${PC_KEEP_FIRE_SCREENSHOT:-}" ]; then cp window_fire.png "$PC_KEEP_FIRE_SCREENSHOT"; fi
echo "ok: window smoke test"
