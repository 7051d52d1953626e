#!/usr/bin/env bash
# Installs, when missing, every Debian package the build, the tests and the benchmarks need.
# Idempotent: apt-get runs only when something is missing, and then updates its lists first.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config ccache
  zlib1g-dev
  qt6-base-dev
  qt6-svg-dev
  qt6-tools-dev qt6-base-private-dev libqt6opengl6-dev
  libgl-dev libopengl-dev libglu1-mesa-dev libgl1-mesa-dri
  libegl-dev libegl-mesa0
  fonts-liberation fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  libmeshoptimizer-dev
  python3
  libxkbcommon-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
