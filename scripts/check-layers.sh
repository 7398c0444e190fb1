#!/usr/bin/env bash
# Checks that every include of component/ and Source/ goes the way the layers allow (scripts/layers.txt),
# so a header reached the wrong way fails here instead of compiling quietly until something calls it.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the checkout to check, by default this one)
# Prints one line per wrong-way include (file, line, header and both layers) and exits 1 when there is
# any; exits 2 when the tree or the table cannot be read.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="${1:-$here/..}"
table="$here/layers.txt"
cd "$root" || { echo "check-layers: cannot enter $root" >&2; exit 2; }
[ -d component ] && [ -d Source ] || { echo "check-layers: $PWD holds no component/ and Source/" >&2; exit 2; }
[ -r "$table" ] || { echo "check-layers: cannot read $table" >&2; exit 2; }

files="$(mktemp)"
includes="$(mktemp)"
trap 'rm -f "$files" "$includes"' EXIT
find component Source -type f >"$files"
grep -rnE --include='*.cpp' --include='*.h' --include='*.inc' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' component Source >"$includes" || true

awk -v table="$table" -v filelist="$files" '
function dirname(p,   i) { i = match(p, /\/[^\/]*$/); return i ? substr(p, 1, i - 1) : "" }
# Folds "a/b/../c" and "./" steps of a resolved include.
function normal(p,   n, parts, out, k, i) {
  n = split(p, parts, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "." || parts[i] == "") continue
    if (parts[i] == ".." && k > 0) { k--; continue }
    out[++k] = parts[i]
  }
  p = ""
  for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
  return p
}
function under(p, folder) { return p == folder || index(p, folder "/") == 1 }
# The longest folder of the table that holds path p.
function layer(p,   best, f) {
  best = ""
  for (f in allowed) if (under(p, f) && length(f) > length(best)) best = f
  return best
}
function permits(from, target,   n, list, i) {
  if (under(target, from)) return 1
  n = split(allowed[from], list, " ")
  for (i = 1; i <= n; i++) if (under(target, list[i])) return 1
  return 0
}
function report(file, line, what) { print file ":" line ": " what; bad++ }
BEGIN {
  while ((getline row < table) > 0) {
    sub(/#.*/, "", row)
    n = split(row, words, /[ \t]+/)
    first = words[1] == "" ? 2 : 1
    if (n < first) continue
    list = ""
    for (i = first + 1; i <= n; i++) if (words[i] != "") list = list " " words[i]
    allowed[words[first]] = list
  }
  while ((getline f < filelist) > 0) exists[f] = 1
  bad = 0
}
{
  # grep -rn: FILE:LINE:TEXT
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2)
  own = layer(file)
  if (own == "") { if (!(file in unlisted)) report(file, line, "is in no layer of scripts/layers.txt"); unlisted[file] = 1; next }
  if (match(text, /<[^>]*>/)) {
    header = substr(text, RSTART + 1, RLENGTH - 2)
    if (index(own, "component/") == 1 && header ~ /^Qt?[A-Z]/)
      report(file, line, "includes <" header ">, but component/ uses no Qt")
    next
  }
  if (!match(text, /"[^"]*"/)) next
  header = substr(text, RSTART + 1, RLENGTH - 2)
  target = ""
  candidates[1] = normal(dirname(file) "/" header); candidates[2] = normal(header); candidates[3] = normal("Source/" header)
  for (i = 1; i <= 3; i++) if (candidates[i] in exists) { target = candidates[i]; break }
  if (target == "") next # generated or outside the tree
  if (!permits(own, target))
    report(file, line, "includes " header " (layer " layer(target) "), which layer " own " may not include")
}
END {
  if (bad) { print "check-layers: " bad " place(s) break the layers (see scripts/layers.txt)"; exit 1 }
  print "check-layers: every include goes the way the layers allow"
}
' "$includes"
