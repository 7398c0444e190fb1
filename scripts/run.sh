#!/usr/bin/env bash
# Installs what is missing, builds Quillstat (in build-run, apart from the test builds) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DQS_BUILD_TESTS=OFF
cmake --build build-run -j"$(nproc)" --target quillstat
exec ./build-run/quillstat "$@"
