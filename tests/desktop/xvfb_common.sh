# Shared start and checks of the window tests, sourced by tests/desktop/*.sh:
#   . "$here/xvfb_common.sh"; xvfb_require "the window smoke test"; xvfb_workdir
# xvfb_require skips the test (exit 77) where xvfb-run is missing, or fails it when
# PC_REQUIRE_XVFB=1 asks for the window tests. xvfb_workdir makes a scratch folder, $work, that
# goes when the script ends. xvfb_game runs the game in a 1280x720 window on a fresh X server.
# The checks read the game's log, out.log, and the pictures in the working folder.
#
# The drivers behind the window (D-Bus, Mesa's software renderer) keep allocations of their own
# until exit, and where LeakSanitizer sees them depends on how it unwinds through unloaded code.
# Leaks of the game's own code are checked by every other test; these check the window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

XVFB_SCREEN="-screen 0 1280x720x24"

xvfb_require() {
    command -v xvfb-run >/dev/null 2>&1 && return 0
    if [ "${PC_REQUIRE_XVFB:-0}" = 1 ]; then
        echo "FAIL: xvfb-run is not installed and PC_REQUIRE_XVFB=1 requires $1"
        exit 1
    fi
    echo "SKIP: xvfb-run is not installed (Debian: xvfb xauth); $1 needs it"
    exit 77
}

xvfb_workdir() {
    work=$(mktemp -d)
    # shellcheck disable=SC2064
    trap "rm -rf '$work'" EXIT
}

# xvfb_game ARGS...: the game (or any command) under a fresh X server of the test's size.
xvfb_game() {
    xvfb-run -a -s "$XVFB_SCREEN" "$@"
}

# xvfb_fail WHY: fails the test, showing the end of the game's log.
xvfb_fail() {
    echo "FAIL: $1"
    tail -n 40 out.log | sed 's/^/    /'
    exit 1
}

# xvfb_window_ran STATUS: fails unless the game exited with 0 after opening its window.
xvfb_window_ran() {
    [ "$1" = 0 ] || xvfb_fail "the game exited with $1"
    grep -q "^Window 1280x720 with OpenGL" out.log || xvfb_fail "the game did not open its window"
}

# xvfb_pictures COLOURS NAME...: each NAME.png was written, is 1280x720 and has at least COLOURS
# colours (png_check, $PNG_CHECK); PC_KEEP_SCREENSHOTS=DIR keeps them.
xvfb_pictures() {
    local colours=$1 name
    shift
    for name in "$@"; do
        [ -s "$name.png" ] || xvfb_fail "no picture $name.png was written"
        "$PNG_CHECK" "$name.png" 1280 720 "$colours" || xvfb_fail "$name.png is not the picture expected"
    done
    if [ -n "${PC_KEEP_SCREENSHOTS:-}" ]; then
        mkdir -p "$PC_KEEP_SCREENSHOTS"
        for name in "$@"; do cp "$name.png" "$PC_KEEP_SCREENSHOTS/"; done
    fi
}
