#!/usr/bin/env bash
# Installs the Debian packages Quillstat needs. "run" (the default): what building and starting the
# program needs. "test": that, plus what the tests, the sanitizer build, the fuzz runs and the
# benchmarks (bench/first-load.sh: GNU time and unzip) need.
#
# Another package manager may hold its locks (automatic upgrades run at a machine's first boot): apt-get
# then waits for them, up to QS_APT_LOCK_WAIT seconds (default 600), instead of failing.
set -euo pipefail
packages=(build-essential cmake pkg-config zlib1g-dev libsqlite3-dev libsodium-dev
  qt6-base-dev libqt6charts6-dev libgl-dev)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev xvfb xauth time unzip)
fi
lock_wait=${QS_APT_LOCK_WAIT:-600}
lock_poll=${QS_APT_LOCK_POLL:-5}

# Runs apt-get with its own wait for the dpkg lock; the package lists' and the archives' locks are not
# covered by that wait in every apt version, so a failure that names a lock is tried again until the
# wait is over. Any other failure ends the script at once.
apt_get() {
  local deadline=$((SECONDS + lock_wait)) errors status
  errors=$(mktemp)
  while :; do
    status=0
    # apt-get's messages still reach the terminal; its errors are also kept to tell a lock from the rest.
    { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>&1 1>&3 |
      tee "$errors" >&2; } 3>&1 || status=$?
    if ((status == 0)); then
      rm -f "$errors"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to acquire|unable to lock' "$errors" ||
      ((SECONDS >= deadline)); then
      rm -f "$errors"
      return "$status"
    fi
    echo "Another package manager is at work; waiting for it to finish..." >&2
    sleep "$lock_poll"
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  apt_get update
  apt_get install -y "${missing[@]}"
fi
