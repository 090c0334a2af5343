#!/usr/bin/env bash
# The bike and the helicopter drawn from their quantized and meshopt-compressed files, as web
# delivery packs them, look as they do from the plain files: the same moments of bike and heli
# mode are taken with each set of models and compared pixel by pixel (kept in SHOTS).
# Without xvfb-run the test is skipped (exit 77), unless PC_REQUIRE_XVFB=1 asks for it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${PATROLCITY:?set PATROLCITY to the game executable}
diff=${PNG_DIFF:?set PNG_DIFF to the png_diff program}
shots=${SHOTS:?set SHOTS to the folder for the screenshots}
packed="$here/../platform/render/packed"
. "$here/xvfb_common.sh"
xvfb_require "the packed-model comparison"
mkdir -p "$shots"
xvfb_workdir

failed=0
# take FORM NAME "FLAGS": the look script NAME with the bike and helicopter of FORM (plain,
# quantized, meshopt), all three from tests/platform/render/packed.
take() {
    local form=$1 name=$2 flags=$3
    local dir="$work/$form-$name"
    mkdir -p "$dir/data"
    cp -r "$here/../../content" "$dir/content"
    for m in bike helicopter; do cp "$packed/${m}_$form.glb" "$dir/content/models/$m.glb"; done
    # shellcheck disable=SC2086
    (cd "$dir" && xvfb_game "$exe" --data-dir "$dir/data" --content-dir "$dir/content" \
        --clock 2026-06-15T12:00:00 $flags --script "$here/look/$name.script" >out.log 2>&1)
    if [ $? != 0 ] || [ ! -s "$dir/look_$name.png" ] || grep -q "could not be loaded" "$dir/out.log"; then
        echo "FAIL: $form $name: the game failed, wrote no picture or did not load a model"
        tail -n 20 "$dir/out.log" | sed 's/^/    /'
        failed=1
        return 1
    fi
    cp "$dir/look_$name.png" "$shots/packed_${form}_$name.png"
}

for case in "bike_riding|--scene 2 --mode 1 --level 1" "heli_level|--scene 2 --mode 6 --level 1"; do
    name=${case%%|*}
    flags=${case#*|}
    take plain "$name" "$flags" || continue
    for form in quantized meshopt; do
        take "$form" "$name" "$flags" || continue
        # Quantization moves corners by well under a millimetre: a few edge pixels may change.
        if ! "$diff" "$shots/packed_plain_$name.png" "$shots/packed_${form}_$name.png" 24 0.005; then
            echo "FAIL: $name drawn from the $form models differs from the plain models"
            failed=1
        fi
    done
done
exit $failed
