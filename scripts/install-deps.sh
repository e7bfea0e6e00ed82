#!/usr/bin/env bash
# Install the Debian packages that the build and the tests need, when any is missing.
set -euo pipefail

# The Python package's tests and its offline install: Debian's python3 with numpy, pytest, pip,
# setuptools and wheel; matplotlib for the accuracy atlas (tools/accuracy_atlas.py).
python_packages=(python3 python3-numpy python3-pytest python3-pip python3-setuptools python3-wheel
                 python3-matplotlib)
packages=(cmake gcc g++ make binutils pkg-config dpkg-dev libgtest-dev libbenchmark-dev libpluto-jpl-eph-dev liberfa-dev
          libswe-dev swe-sat-data "${python_packages[@]}"
          g++-mingw-w64-x86-64-posix wine64 clang-14 libclang-rt-14-dev)
if [ "${1:-}" = "--native-only" ]; then
  packages=(cmake gcc g++ make binutils pkg-config dpkg-dev libgtest-dev libbenchmark-dev libpluto-jpl-eph-dev liberfa-dev libswe-dev swe-sat-data
            "${python_packages[@]}")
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
