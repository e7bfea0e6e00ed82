#!/usr/bin/env bash
# Install the Debian packages that the build and the tests need, when any is missing.
set -euo pipefail

packages=(cmake g++ make binutils libgtest-dev libbenchmark-dev libpluto-jpl-eph-dev liberfa-dev
          libswe-dev swe-sat-data
          g++-mingw-w64-x86-64-posix wine64 clang-14 libclang-rt-14-dev)
if [ "${1:-}" = "--native-only" ]; then
  packages=(cmake g++ make binutils libgtest-dev libbenchmark-dev libpluto-jpl-eph-dev liberfa-dev libswe-dev swe-sat-data)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
