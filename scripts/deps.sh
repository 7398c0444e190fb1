#!/usr/bin/env bash
# Installs the Debian packages Quillstat needs. "run" (the default): what building and starting the
# program needs. "test": that, plus what the tests, the sanitizer build, the fuzz runs and the
# benchmarks (bench/first-load.sh: GNU time and unzip) need.
set -euo pipefail
packages=(build-essential cmake pkg-config zlib1g-dev libsqlite3-dev libsodium-dev
  qt6-base-dev libqt6charts6-dev libgl-dev)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev xvfb xauth time unzip)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
