#!/usr/bin/env bash
# Plays the menus in a real window under Xvfb with synthetic mouse clicks only, from the main
# menu to the first level, and checks a picture of every screen on the way (size, not one flat
# colour). Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
# PC_KEEP_SCREENSHOTS=DIR keeps the pictures.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
: "${PNG_CHECK:?set PNG_CHECK to the png_check program}"
. "$here/xvfb_common.sh"
xvfb_require "the menus window test"
xvfb_workdir
cd "$work" || exit 1
mkdir data
xvfb_game "$exe" --data-dir "$work/data" --scene 1 \
    --script "$here/menus_by_mouse.steps" >out.log 2>&1
status=$?
xvfb_window_ran "$status"
xvfb_pictures 64 daily_reward profile rating modes levels garage characters guns
# The clicks went through the window's pointer, not through object paths.
grep -q "Main_Menu_scene_Play_Btn_Clicked" out.log || xvfb_fail "Play was not clicked"
echo "ok: menus window test"
