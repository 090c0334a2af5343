# Sourced first by the level-check tests (ARGS: PATROLCITY_LEVELS SOURCE_DIR): sets $tool and
# $src, and makes "$dir/content" (removed at exit) with an empty levels folder and the shipped
# content's settings, guns, sounds and navigation meshes.
tool=${1:?the patrolcity-levels program}
src=${2:?the source folder}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/content/levels"
for f in settings.json guns.json audio navmesh; do ln -s "$src/content/$f" "$dir/content/$f"; done
