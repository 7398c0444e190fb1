#!/usr/bin/env bash
# Installs the Debian packages Quillstat needs. "run" (the default): what building and starting the
# program needs. "test": that, plus what the tests, the sanitizer build, the fuzz runs and the
# benchmarks (bench/first-load.sh: GNU time and unzip) need.
#
# Another package manager may hold its locks (automatic upgrades run at a machine's first boot): apt-get
# then waits for them, up to QS_APT_LOCK_WAIT seconds (default 600), instead of failing.
set -euo pipefail

# The sanitizer runtime has to be the installed clang's own (its package version starts with the LLVM
# major version, which each Debian release moves on); with no clang yet, the release's default runtime
# comes with the release's default clang.
sanitizer_runtime() {
  local major
  major=$(dpkg-query -W -f='${Status} ${Version}' clang 2>/dev/null |
    sed -nE 's/^install ok installed ([0-9]+:)?([0-9]+).*/\2/p' || true)
  if [ -n "$major" ]; then echo "libclang-rt-$major-dev"; else echo libclang-rt-dev; fi
}

packages=(build-essential cmake pkg-config zlib1g-dev libsqlite3-dev libsodium-dev
  qt6-base-dev qt6-charts-dev libgl-dev)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libgmock-dev clang "$(sanitizer_runtime)" xvfb xauth time unzip)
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

# Every name the package manager takes as installed: each installed package's own and each name it
# provides, so a name that is only another package's alias is met the way apt-get would see it.
installed_names() {
  dpkg-query -W -f='${Status}\t${Package}\t${Provides}\n' 2>/dev/null |
    awk -F'\t' '$1 == "install ok installed" {
      print $2
      n = split($3, provided, / *, */)
      for (i = 1; i <= n; i++) { sub(/[ :].*/, "", provided[i]); if (provided[i] != "") print provided[i] }
    }'
}

declare -A installed=()
while read -r name; do installed[$name]=1; done < <(installed_names)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  apt_get update
  apt_get install -y "${missing[@]}"
fi
