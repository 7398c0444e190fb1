#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ through CMake (QS_BUILD_FUZZ: clang with the fuzzer, address and
# undefined-behaviour sanitizers; each target links the library it exercises, see fuzz/CMakeLists.txt)
# and runs each for a short time, starting from its seeds in fuzz/corpus/<first word of its name>.
# Skips when clang++ or its fuzzer runtime is missing; a target that fails to build or finds a crash
# fails the script. FUZZ_SECONDS sets the time per target (default 20).
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found, fuzzing skipped"
  exit 0
fi
seconds="${FUZZ_SECONDS:-20}"
out="build-fuzz"
mkdir -p "$out"
# clang without its fuzzer runtime cannot build the targets: skip as when clang is missing.
probe="$out/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe" -o "$out/probe" >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ cannot link libFuzzer targets (fuzzer runtime missing), fuzzing skipped"
  exit 0
fi
# The compilers are named whole: a CMake cache of another build folder never decides them.
cmake -S . -B "$out" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-O1 -DQS_BUILD_FUZZ=ON -DQS_BUILD_APP=OFF -DQS_BUILD_TESTS=OFF >"$out/configure.log" 2>&1 ||
  { echo "fuzz.sh: configuring failed (see $out/configure.log)"; exit 1; }
jobs="$(nproc 2>/dev/null || echo 4)"
cmake --build "$out" -j"$jobs" --target fuzz_targets >"$out/build.log" 2>&1 ||
  { echo "fuzz.sh: building the fuzz targets failed (see $out/build.log)"; exit 1; }
mkdir -p "$out/artifacts"

status=0
for target in fuzz/*_fuzz.cpp; do
  name="$(basename "$target" .cpp)"
  [ -x "$out/fuzz/$name" ] || { echo "fuzz.sh: $name is not a target of fuzz/CMakeLists.txt"; exit 1; }
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name%%_*}"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  echo "fuzz.sh: running $name for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$out/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
    -artifact_prefix="$out/artifacts/$name-" -print_final_stats=0 "$corpus" >"$out/$name.log" 2>&1; then
    echo "fuzz.sh: $name found a crash (see $out/$name.log and $out/artifacts/)"
    grep -m1 -A25 -E "ERROR: |runtime error|deadly signal" "$out/$name.log"
    status=1
  else
    grep -E "^Done [0-9]+ runs" "$out/$name.log" | tail -n 1
  fi
done
exit $status
