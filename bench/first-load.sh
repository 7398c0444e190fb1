#!/usr/bin/env bash
# The first load of a document as a writer meets it: quillstat-probe run as a whole, fresh process,
# several times, in turn with `unzip -p` of the same document part (the floor: inflating the part and
# nothing else). Prints each one's medians (wall and processor time, peak memory, page faults) and the
# ratios of the medians; the goal is a probe within 1.5 times the unzip (at most 2 times) and a peak
# memory of at most 8 times the document part. On a virtual machine every page a process touches for the
# first time costs a trap, so the page faults are a cost of their own.
#
#   bash bench/first-load.sh [RUNS] [FILE] [STYLE]
#     RUNS   fresh processes of each (default 11, after one warm-up run of each)
#     FILE   default: the 1,050,000-word manuscript of the shared corpus
#     STYLE  heading style to count by (default Heading1)
#   QS_BUILD_DIR selects the build folder holding bench/quillstat-probe (default build).
#
# Needs GNU time (/usr/bin/time) and unzip (Debian packages time and unzip).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-11}"
file="${2:-../shared/corpus/docx/generated/manuscript-1m-pandoc.docx}"
style="${3:-Heading1}"
probe="${QS_BUILD_DIR:-build}/bench/quillstat-probe"
part="word/document.xml"

for tool in /usr/bin/time unzip "$probe"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "first-load.sh: $tool is missing" >&2; exit 2; }
done
[ -f "$file" ] || { echo "first-load.sh: no file $file" >&2; exit 2; }

# Processor seconds used by this shell's finished children so far (user plus system). "times" runs in
# this shell, not in a subshell, whose children would be others.
children_cpu() {
  times >"$times_file"
  tail -n 1 "$times_file" | awk '{ s = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); s += p[1] * 60 + p[2] } print s }'
}

# One run: "wall cpu peak faults" (seconds, seconds, KiB, count) of a command whose output is discarded.
# Wall time comes from the shell's microsecond clock, processor time from its children's accounting, the
# peak resident memory and the page faults (minor and major) from GNU time.
measure() {
  local c0 c1 t0 t1
  children_cpu >"$cpu_file"
  c0=$(<"$cpu_file")
  t0=$EPOCHREALTIME
  /usr/bin/time -f '%M %R %F' -o "$peak_file" "$@" >/dev/null 2>&1
  t1=$EPOCHREALTIME
  children_cpu >"$cpu_file"
  c1=$(<"$cpu_file")
  tail -n 1 "$peak_file" | awk -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" \
    '{ printf "%.4f %.4f %s %d\n", t1 - t0, c1 - c0, $1, $2 + $3 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

probe_runs=$(mktemp) unzip_runs=$(mktemp) peak_file=$(mktemp) times_file=$(mktemp) cpu_file=$(mktemp)
trap 'rm -f "$probe_runs" "$unzip_runs" "$peak_file" "$times_file" "$cpu_file"' EXIT
measure "$probe" "$file" "$style" >/dev/null
measure unzip -p "$file" "$part" >/dev/null
for ((i = 0; i < runs; ++i)); do
  measure "$probe" "$file" "$style" >>"$probe_runs"
  measure unzip -p "$file" "$part" >>"$unzip_runs"
done

part_bytes=$(unzip -p "$file" "$part" | wc -c)
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
pw=$(column_median "$probe_runs" 1) pc=$(column_median "$probe_runs" 2) pm=$(column_median "$probe_runs" 3)
uw=$(column_median "$unzip_runs" 1) uc=$(column_median "$unzip_runs" 2) um=$(column_median "$unzip_runs" 3)
pf=$(column_median "$probe_runs" 4) uf=$(column_median "$unzip_runs" 4)

echo "file: $file ($part: $part_bytes bytes), style $style, $runs fresh processes each"
"$probe" "$file" "$style" | tail -n 1
awk -v pw="$pw" -v pc="$pc" -v pm="$pm" -v uw="$uw" -v uc="$uc" -v um="$um" -v pf="$pf" -v uf="$uf" \
  -v part="$part_bytes" 'BEGIN {
  printf "%-22s %10s %10s %12s %12s\n", "median", "wall s", "cpu s", "peak MiB", "page faults"
  printf "%-22s %10.3f %10.3f %12.1f %12d\n", "quillstat-probe", pw, pc, pm / 1024, pf
  printf "%-22s %10.3f %10.3f %12.1f %12d\n", "unzip -p (the part)", uw, uc, um / 1024, uf
  printf "%-22s %10.2f %10.2f\n", "probe / unzip", pw / uw, pc / uc
  printf "peak memory / document part: %.1f\n", pm * 1024 / part
}'
"$probe" --repeat 6 "$file" "$style" 2>&1 >/dev/null | sed 's/^/in one process: /'
