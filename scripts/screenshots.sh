#!/usr/bin/env bash
# Pictures the running program's windows (home, word count, statistics with its charts, history, transfer) into
# docs/screenshots/*.png, on a throw-away profile holding the 180,000-word novel of the shared test
# documents with a history, and the sample document (which stands in for the novel when those are missing).
# QS_CORPUS_DIR names the folder of the shared test documents when it is not ../shared/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
build="${QS_BUILD_DIR:-build}" # another build folder can be named
cmake -S . -B "$build" -DQS_BUILD_APP=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target test_views
mkdir -p docs/screenshots
# A desktop-sized offscreen screen, so that the window opens at its preferred size.
screen="$(mktemp --suffix=.json)"
trap 'rm -f "$screen"' EXIT
echo '{"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}' > "$screen"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen:configfile=$screen}" QS_SCREENSHOT_DIR="$PWD/docs/screenshots" \
    "$build"/tests/test_views --gtest_also_run_disabled_tests --gtest_filter='Screenshots.DISABLED_MainWindowPages'
ls -1 docs/screenshots/*.png
