#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang++ (fuzzer, address and undefined-behaviour
# sanitizers) and runs each for a short time. Skips when clang++ is missing; exits non-zero when a
# target finds a crash. FUZZ_SECONDS sets the time per target (default 20).
#   xml_scan_fuzz, zip_reader_fuzz: the XML layer and the package (libraries qs_xml, qs_package)
#   wml_binding_fuzz: the WordprocessingML binding (qs_wml, with the drawing binding)
#   drawing_binding_fuzz: the drawing binding alone, prefixes stripped or kept (qs_drawing)
#   docx_load_fuzz: the whole .docx load (qs_docfile)
#   odt_load_fuzz: the whole .odt load (qs_docfile); input that is no zip archive becomes content.xml
#   css_parser_fuzz: the CSS parser (qs_css)
#   html_reader_fuzz: the HTML DOM and reader through the document component (qs_docfile)
#   rtf_reader_fuzz: the RTF reader and the word count of what it read (qs_docfile with the readers)
# Only a missing clang or fuzzer runtime skips; a library or target that fails to build fails the script.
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
build_library() { # target, log name, what
  cmake --build "$out" -j"$jobs" --target "$1" >"$out/$2" 2>&1 ||
    { echo "fuzz.sh: building $3 failed (see $out/$2)"; exit 1; }
}
build_library qs_package build-xml.log "the XML layer"
build_library qs_wml build-wml.log "the binding"
build_library qs_docfile build-all.log "the document component"
lib="$out/component"
xml_libs=("$lib/libqs_package.a" "$lib/libqs_xml.a" "$lib/libqs_common.a")
wml_libs=("$lib/libqs_wml.a" "$lib/libqs_drawing.a" "$lib/libqs_xml.a" "$lib/libqs_common.a")
drawing_libs=("$lib/libqs_drawing.a" "$lib/libqs_xml.a" "$lib/libqs_common.a")
css_libs=("$lib/libqs_css.a" "$lib/libqs_xml.a" "$lib/libqs_common.a")
all_libs=(-Wl,--start-group "$lib"/libqs_*.a -Wl,--end-group)
mkdir -p "$out/artifacts"

status=0
for target in fuzz/*_fuzz.cpp; do
  name="$(basename "$target" .cpp)"
  libs=("${xml_libs[@]}")
  [ "$name" = wml_binding_fuzz ] && libs=("${wml_libs[@]}")
  [ "$name" = drawing_binding_fuzz ] && libs=("${drawing_libs[@]}")
  [ "$name" = docx_load_fuzz ] && libs=("${all_libs[@]}")
  [ "$name" = odt_load_fuzz ] && libs=("${all_libs[@]}")
  [ "$name" = html_reader_fuzz ] && libs=("${all_libs[@]}")
  [ "$name" = css_parser_fuzz ] && libs=("${css_libs[@]}")
  [ "$name" = rtf_reader_fuzz ] && libs=("${all_libs[@]}")
  # shellcheck disable=SC2086
  clang++ -std=c++20 -g -O1 -I. $sanitize -fsanitize=fuzzer "$target" "${libs[@]}" -lz -o "$out/$name" \
    >"$out/build-$name.log" 2>&1 ||
    { echo "fuzz.sh: building $name failed (see $out/build-$name.log)"; exit 1; }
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
