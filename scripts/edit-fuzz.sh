#!/usr/bin/env bash
# Long random-edit runs under AddressSanitizer and UndefinedBehaviorSanitizer: the random-edit test of the
# document model (tests/model/flow/EditFuzzTest.cpp) on built documents, seeds 1 to 24 with 20,000 steps
# each, and on every .docx of the shared corpus with 1,500 steps each, one process per seed or document.
# Builds test_model in build-asan first (unless QS_EDIT_FUZZ_BUILD names a built folder). Prints a line
# per run and the totals; keeps the output of each failed run in <build>/edit-fuzz/. Exits non-zero
# when any run failed.
#
#   bash scripts/edit-fuzz.sh [--seeds FIRST-LAST] [--steps N] [--docx-steps N] [--jobs N] [--no-docx]
#                             [--no-built] [--corpus DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
first=1 last=24 steps=20000 docx_steps=1500 jobs=3 built=1 docx=1 corpus="../shared/corpus"
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) first="${2%-*}"; last="${2#*-}"; shift 2 ;;
    --steps) steps="$2"; shift 2 ;;
    --docx-steps) docx_steps="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --corpus) corpus="$2"; shift 2 ;;
    --no-docx) docx=0; shift ;;
    --no-built) built=0; shift ;;
    *) echo "edit-fuzz.sh: unknown argument $1"; exit 2 ;;
  esac
done

build="${QS_EDIT_FUZZ_BUILD:-build-asan}"
if [ -z "${QS_EDIT_FUZZ_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQS_SANITIZE=ON -DQS_BUILD_TESTS=ON >/dev/null ||
    { echo "edit-fuzz.sh: configuring $build failed"; exit 1; }
  cmake --build "$build" --target test_model -j"$jobs" >/dev/null ||
    { echo "edit-fuzz.sh: building test_model failed"; exit 1; }
fi
build="$(realpath -m "$build")"
exe="$build/tests/test_model"
[ -x "$exe" ] || exe="$(find "$build" -name test_model -type f -perm -u+x | head -n 1)"
[ -x "$exe" ] || { echo "edit-fuzz.sh: no test_model in $build"; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
logs="$build/edit-fuzz"
rm -rf "$logs"
mkdir -p "$logs"

# One run: KIND NAME followed by the variables it sets. Prints "KIND NAME: passed|failed (Ns)".
run_one() {
  local kind="$1" name="$2" filter log start status
  shift 2
  filter="EditFuzz.BuiltDocumentStaysConsistent"
  [ "$kind" = docx ] && filter="EditFuzz.CorpusDocumentsStayConsistent"
  log="$logs/$kind-$(echo "$name" | tr '/ ' '__').log"
  start=$(date +%s)
  if env "$@" "$exe" --gtest_filter="$filter" >"$log" 2>&1 && grep -q '^\[  PASSED  \] 1 test' "$log"; then
    status=passed
    rm -f "$log"
  else
    status=failed
  fi
  echo "$kind $name: $status ($(( $(date +%s) - start ))s)"
}
export -f run_one
export exe logs

{
  if [ "$built" = 1 ]; then
    for seed in $(seq "$first" "$last"); do
      echo "built seed-$seed QS_EDIT_FUZZ_SEED=$seed QS_EDIT_FUZZ_SEEDS=1 QS_EDIT_FUZZ_STEPS=$steps"
    done
  fi
  if [ "$docx" = 1 ]; then
    [ -d "$corpus" ] || { echo "edit-fuzz.sh: no corpus at $corpus" >&2; exit 1; }
    seed=1000
    find "$corpus" -name '*.docx' | sort | while read -r file; do
      seed=$((seed + 1))
      echo "docx $(basename "$file") QS_EDIT_FUZZ_DOCX=$(realpath "$file") QS_EDIT_FUZZ_SEED=$seed QS_EDIT_FUZZ_DOCX_STEPS=$docx_steps"
    done
  fi
} | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ | tee "$logs/summary.txt"

passed=$(grep -c ': passed' "$logs/summary.txt")
failed=$(grep -c ': failed' "$logs/summary.txt")
echo "edit-fuzz: $passed passed, $failed failed (built: seeds $first-$last x $steps steps; docx: $docx_steps steps each; logs in $logs)"
[ "$failed" -eq 0 ]
