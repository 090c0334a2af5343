#!/usr/bin/env bash
# The first scene and the main menu in a real window under Xvfb: a script from a fresh data
# directory takes a picture of the consent dialogue, the loading bar, the introduction, the main
# menu and the settings screen, and a second run with a data folder that cannot be written takes
# one of the progress-at-risk dialogue; each picture is checked (size, not one flat colour).
# Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
# PC_KEEP_SCREENSHOTS=DIR keeps the pictures.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
: "${PNG_CHECK:?set PNG_CHECK to the png_check program}"
. "$here/xvfb_common.sh"
xvfb_require "the window test"
xvfb_workdir
cd "$work" || exit 1
mkdir data
xvfb_game "$exe" --data-dir "$work/data" --script "$here/menu_flow_window.script" \
    >out.log 2>&1
status=$?
xvfb_window_ran "$status"
# A data folder that cannot be written (a file in its place, which stops root too).
mkdir unwritable && echo "not a folder" > unwritable/Data
# The run ends with its progress unsaved, which its exit status says.
xvfb_game "$exe" --data-dir "$work/unwritable" --script "$here/save_problem_window.script" >>out.log 2>&1
status=$?
[ "$status" = 4 ] || xvfb_fail "the game exited with $status, not 4 (unwritable folder)"
xvfb_pictures 8 consent loading intro main_menu settings save_problem
echo "ok: menu flow window test"
