#!/usr/bin/env bash
# Installs what is missing, builds Quillstat and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQS_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)"
exec ./build/quillstat "$@"
