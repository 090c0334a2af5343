#!/usr/bin/env bash
# The desktop package as a player gets it: builds the .deb from this build folder, installs it
# with dpkg, runs the installed game from another folder (the first scene headless, then a level
# whose navigation mesh names the folder it came from), checks that the content read is the
# packaged one and the save is in the player's XDG data folder, then removes and purges the
# package and checks that none of its files is left while the player's save is.
#
# Needs root for dpkg: skipped (77) otherwise, and when a patrolcity package is installed already
# (it is not this test's to replace). Set PC_PACKAGE_DEB to test a .deb made elsewhere.
set -u
build=${BUILD_DIR:?set BUILD_DIR to the build folder}
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: installing the package needs root (dpkg -i)"
    exit 77
fi
if dpkg-query -W -f='${Status}' patrolcity 2>/dev/null | grep -q "ok installed"; then
    echo "SKIP: a patrolcity package is installed already; this test installs and removes its own"
    exit 77
fi
work=$(mktemp -d)
installed=0
cleanup() {
    [ "$installed" = 1 ] && dpkg --purge patrolcity >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

deb=${PC_PACKAGE_DEB:-}
if [ -z "$deb" ]; then
    (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || {
        tail -n 20 "$work/cpack.log"
        echo "FAIL: cpack did not make the package"
        exit 1
    }
    deb=$(ls "$work"/pkg/patrolcity_*.deb 2>/dev/null | head -n 1)
fi
[ -s "$deb" ] || { echo "FAIL: no package at '$deb'"; exit 1; }

if ! dpkg -i "$deb" >"$work/dpkg-install.log" 2>&1; then
    cat "$work/dpkg-install.log"
    echo "FAIL: dpkg -i did not install the package"
    installed=1
    exit 1
fi
installed=1
dpkg -L patrolcity >"$work/files"
for f in /usr/games/patrolcity /usr/share/games/patrolcity/settings.json \
    /usr/share/applications/com.patrolcity.game.desktop \
    /usr/share/icons/hicolor/256x256/apps/com.patrolcity.game.png \
    /usr/share/metainfo/com.patrolcity.game.metainfo.xml; do
    [ -e "$f" ] || fail "the package did not install $f"
done
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net /usr/share/metainfo/com.patrolcity.game.metainfo.xml >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log"; fail "the AppStream metadata is not valid"; }
fi

# From a folder of its own, as a player's shell would start it, with a home of its own.
mkdir -p "$work/elsewhere" "$work/home"
run() {
    (cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin:/usr/games HOME="$work/home" \
        XDG_DATA_HOME="$work/home/.local/share" /usr/games/patrolcity "$@")
}
run --headless --frames 60 >"$work/first.log" 2>&1
status=$?
[ "$status" = 0 ] || { tail -n 20 "$work/first.log"; fail "the installed game exited with $status"; }
grep -q "^Headless run over: scene 0 (FirstScene).*60 frames" "$work/first.log" ||
    { tail -n 20 "$work/first.log"; fail "the installed game did not run its 60 frames of the first scene"; }
[ -s "$work/home/.local/share/PatrolCity/Data/GameData" ] ||
    fail "the save is not in the XDG data folder (\$XDG_DATA_HOME/PatrolCity/Data/GameData)"
# A level reads the packaged navigation mesh and says where it found it.
run --headless --scene 2 --mode 1 --level 1 --frames 60 >"$work/level.log" 2>&1
status=$?
[ "$status" = 0 ] || { tail -n 20 "$work/level.log"; fail "the installed game's level run exited with $status"; }
grep -q "^Navigation mesh loaded from /usr/share/games/patrolcity/navmesh/" "$work/level.log" ||
    { grep -i "navigation mesh" "$work/level.log"; fail "the level did not read the packaged content"; }
if grep -q "could not be loaded" "$work/first.log" "$work/level.log"; then
    grep "could not be loaded" "$work/first.log" "$work/level.log"
    fail "a file of the packaged content did not load"
fi

if ! dpkg --purge patrolcity >"$work/dpkg-purge.log" 2>&1; then
    cat "$work/dpkg-purge.log"
    fail "dpkg --purge did not remove the package"
fi
installed=0
if dpkg-query -W -f='${Status}' patrolcity 2>/dev/null | grep -q "installed"; then
    fail "dpkg still lists the package after the purge"
fi
# Every file the package brought is gone; the folders it shared with others may stay.
while read -r f; do
    [ -d "$f" ] && continue
    [ -e "$f" ] && fail "$f is left after the purge"
done <"$work/files"
[ ! -e /usr/share/games/patrolcity ] || fail "/usr/share/games/patrolcity is left after the purge"
[ -s "$work/home/.local/share/PatrolCity/Data/GameData" ] || fail "removing the package took the player's save"

[ "$failed" = 0 ] || exit 1
echo "ok: $(basename "$deb") installed, ran from another folder on its own content, and purged cleanly"
