#!/usr/bin/env bash
# Runs scripts/deps.sh against a stand-in package manager (no network, no root): apt-get, dpkg-query, id
# and sudo are replaced by small scripts that log their calls and hold a lock as long as told.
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
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# FAKE_MISSING: the one package reported as not installed (empty: every package is installed).
for last; do :; done
[ "$last" = "${FAKE_MISSING:-}" ] || printf 'install ok installed'
FAKE
printf '#!/usr/bin/env bash\necho 1000\n' >"$work/bin/id"
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

failures=0
# name | FAKE_APT | missing package | lock wait (s) | expected exit (0 or "fail") | apt-get calls (">N": more
# than N)
while IFS='|' read -r name apt missing wait expected calls; do
  state="$work/state-$name"
  mkdir -p "$state"
  started=$SECONDS
  PATH="$work/bin:$PATH" FAKE_STATE="$state" FAKE_APT="$apt" FAKE_MISSING="$missing" \
    QS_APT_LOCK_WAIT="$wait" QS_APT_LOCK_POLL=0.2 bash "$deps" >"$state/out" 2>&1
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
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    sed 's/^/    /' "$state/out" "$state/calls" 2>/dev/null
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<'CASES'
nothing-missing|ok||600|0|0
installs-what-is-missing|ok|cmake|600|0|2
waits-while-the-lists-are-locked|lock 3|cmake|600|0|5
gives-up-when-the-lock-stays|lock 1000|cmake|2|fail|>1
other-failures-end-at-once|broken|cmake|600|fail|1
CASES
exit $((failures > 0))
