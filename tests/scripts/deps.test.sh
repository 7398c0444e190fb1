#!/usr/bin/env bash
# Runs scripts/deps.sh against a stand-in package manager (no network, no root): apt-get, id and sudo are
# replaced by small scripts that log their calls and hold a lock as long as told. What is installed is
# read by the real dpkg-query, from this machine's own package database (the tests are built after
# "deps.sh test" has installed everything) or from an edited copy of it.
# Usage: deps.test.sh PATH/TO/deps.sh
set -uo pipefail
deps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"

cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
# FAKE_APT: "ok", "lock N" (the first N calls fail on a held lock), "broken" (a failure of another kind).
echo "$DEBIAN_FRONTEND $*" >>"$FAKE_STATE/calls"
n=$(($(cat "$FAKE_STATE/count" 2>/dev/null || echo 0) + 1))
echo "$n" >"$FAKE_STATE/count"
read -r mode held <<<"$FAKE_APT"
case $mode in
ok) echo "Reading package lists... Done" ;;
lock)
  if ((n <= held)); then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (unattended-upgr)" >&2
    exit 100
  fi
  echo "Reading package lists... Done" ;;
broken)
  echo "E: Unable to locate package qt6-base-dev" >&2
  exit 100 ;;
esac
FAKE

# A copy of this machine's package database, in $1, without the packages that $2 names (regular
# expressions for whole names, apart by spaces); with $3 = "next", clang is moved on to a later major version, its sanitizer
# runtime with it, as the next release of the distribution does.
make_db() {
  local db=$1 drop release=$3
  drop=$(printf '%s' "$2" | sed -E 's/ +/|/g; s/.+/^(&)$/')
  mkdir -p "$db/info" "$db/updates"
  awk -v RS= -v ORS='\n\n' -v drop="$drop" -v release="$release" '
    { match($0, /^Package: [^\n]*/); name = substr($0, 10, RLENGTH - 9) }
    drop != "" && name ~ drop { next }
    release == "next" && name == "clang" { sub(/\nVersion: [^\n]*/, "\nVersion: 1:99.0-1") }
    release == "next" && name ~ /^libclang-rt-[0-9]+-dev$/ { sub(/^Package: [^\n]*/, "Package: libclang-rt-99-dev") }
    { print }' /var/lib/dpkg/status >"$db/status"
}
printf '#!/usr/bin/env bash\necho 1000\n' >"$work/bin/id"
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

failures=0
# name | FAKE_APT | deps.sh mode | packages removed from a copy of the database (see make_db; "-": the
# machine's own database as it is) | release ("next": a later clang) | lock wait (s) | expected exit (0
# or "fail") | apt-get calls (">N": more than N) | names the install call must hold
while IFS='|' read -r name apt mode drop release wait expected calls wanted; do
  state="$work/state-$name"
  mkdir -p "$state"
  admindir=()
  if [ "$drop" != - ]; then
    make_db "$state/db" "$drop" "$release"
    admindir=(DPKG_ADMINDIR="$state/db")
  fi
  started=$SECONDS
  env PATH="$work/bin:$PATH" FAKE_STATE="$state" FAKE_APT="$apt" "${admindir[@]}" \
    QS_APT_LOCK_WAIT="$wait" QS_APT_LOCK_POLL=0.2 bash "$deps" "$mode" >"$state/out" 2>&1
  status=$?
  took=$((SECONDS - started))
  made=0
  [ -f "$state/calls" ] && made=$(wc -l <"$state/calls")
  problem=""
  if [ "$expected" = 0 ] && ((status != 0)); then problem="exit $status, expected success"; fi
  if [ "$expected" = fail ] && ((status == 0)); then problem="succeeded, expected a failure"; fi
  if [[ $calls == '>'* ]]; then
    ((made > ${calls#>})) || problem+=" $made apt-get calls, expected more than ${calls#>}"
  else
    ((made == calls)) || problem+=" $made apt-get calls, expected $calls"
  fi
  ((took <= wait + 5)) || problem+=" took ${took}s with a wait of ${wait}s"
  if ((made > 0)) && grep -vq -- "-o DPkg::Lock::Timeout=$wait" "$state/calls"; then
    problem+=" a call without the lock timeout"
  fi
  if ((made > 0)) && grep -vq "^noninteractive " "$state/calls"; then
    problem+=" a call that may ask questions"
  fi
  if [ -n "$wanted" ]; then
    installs=$(grep ' install ' "$state/calls" 2>/dev/null | tail -n 1)
    for package in $wanted; do
      [[ " $installs " == *" $package "* ]] || problem+=" the install call lacks $package"
    done
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    sed 's/^/    /' "$state/out" "$state/calls" 2>/dev/null
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<'CASES'
this-machine-has-everything-to-run|ok|run|-||600|0|0|
this-machine-has-everything-to-test|ok|test|-||600|0|0|
the-next-release-has-everything|ok|test||next|600|0|0|
installs-what-is-missing|ok|run|cmake||600|0|2|cmake
the-runtime-of-the-installed-clang|ok|test|libclang-rt-[0-9]+-dev|next|600|0|2|libclang-rt-99-dev
the-default-runtime-without-clang|ok|test|clang libclang-rt(-[0-9]+)?-dev||600|0|2|clang libclang-rt-dev
waits-while-the-lists-are-locked|lock 3|run|cmake||600|0|5|cmake
gives-up-when-the-lock-stays|lock 1000|run|cmake||2|fail|>1|
other-failures-end-at-once|broken|run|cmake||600|fail|1|
CASES
exit $((failures > 0))
