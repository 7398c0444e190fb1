#!/usr/bin/env bash
# Installs what is missing, checks the layers of the code, builds and runs every test: once as a normal
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, then the short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/check-layers.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQS_BUILD_APP=ON -DQS_BUILD_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs" --timeout 600

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The benchmarks are built (and so checked) by the normal build; under the sanitizers they would only take disk.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQS_SANITIZE=ON -DQS_BUILD_APP=ON -DQS_BUILD_TESTS=ON \
  -DQS_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j"$jobs" --timeout 900

if [ -x scripts/fuzz.sh ] || [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
