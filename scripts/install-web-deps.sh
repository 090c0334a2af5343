#!/usr/bin/env bash
# Installs what the web build needs and compiles its libraries for WebAssembly.
#
# Emscripten and chromium come from Debian. Bullet and Recast/Detour are compiled from their
# Debian source packages (the same versions the desktop build links), fetched with apt-get
# source through a deb-src entry made from this machine's own apt sources. Nothing else is
# downloaded. Each library is installed under build-web/deps/<name>-<version>/ and built again
# only when that folder is missing, so a CI run that keeps build-web/ compiles nothing here.
#
#   scripts/install-web-deps.sh [DEPS_DIR]     (default: build-web/deps)
#
# Prints the prefix of each library on stdout as NAME=PREFIX lines, for build-web.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${1:-$root/build-web/deps}
mkdir -p "$deps"

sudo=""
if [ "$(id -u)" != 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# Packages: the compiler, the browser for the browser test, and what apt-get source needs.
packages=(emscripten chromium dpkg-dev nodejs npm libbullet-dev librecast-dev libmeshoptimizer-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
    # npm may come with the machine's own nodejs (which then is no Debian package of that name).
    if command -v npm >/dev/null; then
        missing=("${missing[@]/npm/}")
    fi
    if command -v node >/dev/null; then
        missing=("${missing[@]/nodejs/}")
    fi
    read -r -a missing <<<"${missing[*]}"
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    $sudo apt-get update -qq
    updated=1
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The source entry: the machine's own deb entries, as deb-src. Debian's deb822 files
# (*.sources) and one-line lists (*.list) are both read; only Debian's own archives count.
src_list=/etc/apt/sources.list.d/patrolcity-web-src.sources
ensure_deb_src() {
    if apt-get source --print-uris -qq bullet >/dev/null 2>&1; then
        return 0
    fi
    local tmp
    tmp=$(mktemp)
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
        # One stanza per blank-line block; keep those of type deb whose URIs are Debian's.
        awk 'BEGIN { RS=""; ORS="\n\n" }
             /(^|\n)Types:[^\n]*deb/ && /debian/ {
                 gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        grep -E '^deb[[:space:]]' "$f" | grep debian | while read -r _ rest; do
            # deb [opts] URI SUITE COMPONENTS... -> one deb822 stanza.
            rest=${rest#\[*\] }
            read -r uri suite comps <<<"$rest"
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
        done >>"$tmp"
    done
    if [ ! -s "$tmp" ]; then
        echo "install-web-deps: no Debian apt source on this machine to take a deb-src entry from" >&2
        rm -f "$tmp"
        return 1
    fi
    $sudo install -m 644 "$tmp" "$src_list"
    rm -f "$tmp"
    $sudo apt-get update -qq
}

# Version of the Debian package the desktop build uses, from its source package.
src_version() {
    dpkg-query -W -f='${source:Version}' "$1"
}

export NODE_PATH=/usr/share/nodejs
jobs=${PC_WEB_JOBS:-6}

# build_lib NAME BINARY_PACKAGE CMAKE_ARGS...
build_lib() {
    local name=$1 binpkg=$2
    shift 2
    local version prefix
    version=$(src_version "$binpkg")
    prefix="$deps/$name-$version"
    if [ -f "$prefix/.done" ]; then
        echo "$name=$prefix"
        return 0
    fi
    ensure_deb_src >&2
    local work="$deps/src/$name-$version"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    # apt-get source unpacks the tree with Debian's patches applied.
    (cd "$work" && apt-get source -qq "$name=$version" >&2)
    local tree
    tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
    emcmake cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS="-O2" -DCMAKE_C_FLAGS="-O2" "$@" >&2
    ninja -C "$work/build" -j"$jobs" >&2
    ninja -C "$work/build" install >&2
    touch "$prefix/.done"
    rm -rf "$work"
    echo "$name=$prefix"
}

build_lib bullet libbullet-dev \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF
build_lib meshoptimizer libmeshoptimizer-dev \
    -DMESHOPT_BUILD_SHARED_LIBS=OFF -DMESHOPT_BUILD_GLTFPACK=OFF -DMESHOPT_BUILD_DEMO=OFF
build_lib recastnavigation librecast-dev \
    -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
