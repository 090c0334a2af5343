#!/usr/bin/env bash
# Builds the WebAssembly game: the libraries (once, see install-web-deps.sh), the engine and
# game for wasm in build-web/cmake, and the site in build-web/site/ (our page, the manifest,
# the service worker, the icons and the compiled game).
#
#   scripts/build-web.sh [TARGET...]      (default: everything)
#
# PC_WEB_OUT names another build folder; PC_WEB_DEPS another place for the compiled libraries
# (CI keeps them in the user's cache folder, so a fresh clone does not compile them again);
# PC_WEB_CMAKE_ARGS adds options to the configure step (e.g. -DPC_WEB_EXCEPTION_MODE=wasm, to
# measure another build beside this one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${PC_WEB_OUT:-$root/build-web}
deps=${PC_WEB_DEPS:-$out/deps}
export NODE_PATH=/usr/share/nodejs
declare -A prefix
while IFS='=' read -r name path; do
    prefix[$name]=$path
done < <(bash "$root/scripts/install-web-deps.sh" "$deps")

jobs=${PC_WEB_JOBS:-6}
emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPC_WERROR=ON -DPC_BUILD_TESTS=OFF -DPC_BUILD_BENCH=OFF \
    -DPC_WEB_BULLET="${prefix[bullet]}" -DPC_WEB_RECAST="${prefix[recastnavigation]}" \
    -DPC_WEB_MESHOPT="${prefix[meshoptimizer]}" ${PC_WEB_CMAKE_ARGS:-} >/dev/null
ninja -C "$out/cmake" -j"$jobs" "$@"
# Only some targets asked for (the level checker, say): there is no site to make.
[ -f "$out/cmake/patrolcity.wasm" ] || exit 0

# The site: our page and its files, the compiled game, the icons (made once per change of the
# sprite generator) and the service worker stamped with this build's id and file list.
site=$out/site
mkdir -p "$site/icons"
cp "$root"/web/index.html "$root"/web/page.js "$root"/web/page.css "$root"/web/manifest.webmanifest "$site/"
for f in patrolcity.js patrolcity.wasm patrolcity.data; do
    if [ -f "$out/cmake/$f" ]; then cp "$out/cmake/$f" "$site/"; fi
done
icon_key=$(cat "$root/tools/modelgen/spritegen.py" "$root/scripts/web-icons.py" | sha256sum | cut -c1-16)
if [ ! -f "$out/icons-$icon_key/icon-512.png" ]; then
    python3 "$root/scripts/web-icons.py" "$out/icons-$icon_key"
fi
cp "$out/icons-$icon_key"/*.png "$site/icons/"
(
    cd "$site"
    files=(./ index.html page.js page.css manifest.webmanifest patrolcity.js patrolcity.wasm patrolcity.data
        icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
    build_id=$(cat "${files[@]:1}" | sha256sum | cut -c1-16)
    list=$(printf "'%s', " "${files[@]}")
    sed -e "s|@BUILD_ID@|$build_id|" -e "s|@FILES@|${list%, }|" "$root/web/sw.js" >sw.js
    echo "Site $build_id in $site ($(du -sh . | cut -f1))" >&2
)
