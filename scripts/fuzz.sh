#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang++ (fuzzer, address and undefined-behaviour
# sanitizers) and runs each for a short time. Skips when clang++ is missing; exits non-zero when a
# target finds a crash. FUZZ_SECONDS sets the time per target (default 20).
#   xml_scan_fuzz, zip_reader_fuzz: the XML layer and the package (libraries qs_xml, qs_package)
#   wml_binding_fuzz: the WordprocessingML binding (qs_wml); skipped while that library does not build
#   docx_load_fuzz: the whole .docx load (qs_docfile); skipped while that library does not build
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
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The libraries come from the project's own CMake files (header dependencies tracked there).
cmake -S . -B "$out" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DQS_BUILD_APP=OFF -DQS_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-O1 $sanitize" >"$out/configure.log" 2>&1 ||
  { echo "fuzz.sh: configuring failed (see $out/configure.log)"; exit 1; }
jobs="$(nproc 2>/dev/null || echo 4)"
cmake --build "$out" -j"$jobs" --target qs_package >"$out/build-xml.log" 2>&1 ||
  { echo "fuzz.sh: building the XML layer failed (see $out/build-xml.log)"; exit 1; }
lib="$out/component"
xml_libs=("$lib/libqs_package.a" "$lib/libqs_xml.a" "$lib/libqs_common.a")
wml=0
if cmake --build "$out" -j"$jobs" --target qs_wml >"$out/build-wml.log" 2>&1; then wml=1; fi
wml_libs=("$lib/libqs_wml.a" "$lib/libqs_xml.a" "$lib/libqs_common.a")
whole=0
if cmake --build "$out" -j"$jobs" --target qs_docfile >"$out/build-all.log" 2>&1; then whole=1; fi
all_libs=(-Wl,--start-group "$lib"/libqs_*.a -Wl,--end-group)
mkdir -p "$out/artifacts"

status=0
for target in fuzz/*_fuzz.cpp; do
  name="$(basename "$target" .cpp)"
  libs=("${xml_libs[@]}")
  if [ "$name" = wml_binding_fuzz ]; then
    if [ "$wml" = 0 ]; then
      echo "fuzz.sh: $name skipped, the binding does not build (see $out/build-wml.log)"
      continue
    fi
    libs=("${wml_libs[@]}")
  fi
  if [ "$name" = docx_load_fuzz ]; then
    if [ "$whole" = 0 ]; then
      echo "fuzz.sh: $name skipped, the document component does not build (see $out/build-all.log)"
      continue
    fi
    libs=("${all_libs[@]}")
  fi
  # shellcheck disable=SC2086
  clang++ -std=c++20 -g -O1 -I. $sanitize -fsanitize=fuzzer "$target" "${libs[@]}" -lz -o "$out/$name" ||
    { echo "fuzz.sh: building $name failed"; status=1; continue; }
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name%%_*}"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  echo "fuzz.sh: running $name for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$out/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
    -artifact_prefix="$out/artifacts/$name-" -print_final_stats=0 "$corpus" >"$out/$name.log" 2>&1; then
    echo "fuzz.sh: $name found a crash (see $out/$name.log and $out/artifacts/)"
    grep -m1 -A25 -E "ERROR: |runtime error|deadly signal" "$out/$name.log"
    status=1
  else
    grep -E "^Done [0-9]+ runs" "$out/$name.log" | tail -n 1
  fi
done
exit $status
