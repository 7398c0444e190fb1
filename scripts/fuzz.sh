#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang++ (fuzzer, address and undefined-behaviour
# sanitizers) and runs each for a short time. Skips when clang++ is missing; exits non-zero when a
# target finds a crash. FUZZ_SECONDS sets the time per target (default 20).
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found, fuzzing skipped"
  exit 0
fi
seconds="${FUZZ_SECONDS:-20}"
out="build-fuzz"
mkdir -p "$out/obj" "$out/artifacts"
flags=(-std=c++20 -g -O1 -I. -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer)

# The code under test, compiled once for all targets.
sources=(component/common/UString.cpp component/docx/xml/*.cpp component/docx/xml/zip/*.cpp
  component/docx/package/*.cpp)
objects=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(echo "$src" | tr '/' '_').o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    clang++ "${flags[@]}" -c "$src" -o "$obj" || { echo "fuzz.sh: compiling $src failed"; exit 1; }
  fi
  objects+=("$obj")
done

status=0
for target in fuzz/*_fuzz.cpp; do
  name="$(basename "$target" .cpp)"
  clang++ "${flags[@]}" -fsanitize=fuzzer "$target" "${objects[@]}" -lz -o "$out/$name" ||
    { echo "fuzz.sh: building $name failed"; exit 1; }
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name%%_*}"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  echo "fuzz.sh: running $name for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$out/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
    -artifact_prefix="$out/artifacts/$name-" -print_final_stats=0 "$corpus" >"$out/$name.log" 2>&1; then
    echo "fuzz.sh: $name found a crash (see $out/$name.log and $out/artifacts/)"
    tail -40 "$out/$name.log"
    status=1
  else
    grep -E "^Done [0-9]+ runs" "$out/$name.log" | tail -1
  fi
done
exit $status
