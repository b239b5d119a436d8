#!/usr/bin/env bash
# Installs the Debian packages the build, the program and its tests need, and with --bench those
# the benchmarks need besides. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6opengl6-dev qt6-gtk-platformtheme
    libglm-dev libfreetype-dev libfontconfig-dev libglu1-mesa-dev libgl-dev libegl-dev libx11-dev libxtst-dev
    libgl1-mesa-dri libglx-mesa0 fonts-liberation2 fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth python3
    qt6-wayland weston desktop-file-utils appstream dpkg-dev
    clang-tidy clang-format-14
)
# The benchmarks' fixed-function reference; the test command does not build it.
if [ "${1:-}" = "--bench" ]; then
    packages+=(freeglut3-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
