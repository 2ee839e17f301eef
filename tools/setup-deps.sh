#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; touches the network only when one is missing.
set -euo pipefail

packages=(
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config ccache
    liblua5.1-0-dev libtolua++5.1-dev lua-socket lua-socket-dev
    rapidjson-dev libprotobuf-dev protobuf-compiler python3-protobuf libxxhash-dev libcurl4-openssl-dev zlib1g-dev
    libminizip-dev libpng-dev
    libglew-dev libgl-dev libgl1-mesa-dri libglfw3-dev libx11-dev libxcb1-dev
    xvfb xauth xdotool xclip x11-utils zenity libxcomposite-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 openssl python3-websockets
    libwebsockets-dev
    libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei libtinyxml2-dev
    libopenal-dev libsndfile1-dev
    libbullet-dev librecast-dev libtinyobjloader-dev
    libchipmunk-dev
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
