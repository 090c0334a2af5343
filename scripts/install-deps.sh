#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config git
    libbullet-dev librecast-dev nlohmann-json3-dev libstb-dev
    libsdl2-dev libgl-dev libepoxy-dev xvfb xauth xdotool libgl1-mesa-dri fonts-dejavu-core
    libopenal-dev libvorbis-dev espeak-ng libtinygltf-dev libmeshoptimizer-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    mono-mcs mono-runtime
    clang libclang-rt-dev clang-format clang-tidy ccache
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" != 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
