#!/usr/bin/env bash
# Pictures the running program's windows (home, word count, statistics, history, transfer) into
# docs/screenshots/*.png, on a throw-away profile filled with the sample document and its history.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
build="${QS_BUILD_DIR:-build}" # another build folder can be named
cmake -S . -B "$build" -DQS_BUILD_APP=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target test_views
mkdir -p docs/screenshots
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" QS_SCREENSHOT_DIR="$PWD/docs/screenshots" \
    "$build"/tests/test_views --gtest_also_run_disabled_tests --gtest_filter='Screenshots.DISABLED_MainWindowPages'
ls -1 docs/screenshots/*.png
