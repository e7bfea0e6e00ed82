#!/usr/bin/env bash
# Build and run every test: the native build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and qarn.dll's test under Wine.  Installs what is missing.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1
jobs=$(nproc)
total_passed=0
total_failed=0
status=0

# Configure, build and test one build folder; add its counts to the totals.
suite() {
  local name=$1 dir=$2
  shift 2
  echo "== $name"
  mkdir -p "$dir"
  if ! cmake -S . -B "$dir" "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"; status=1; total_failed=$((total_failed + 1)); return
  fi
  if ! cmake --build "$dir" -j"$jobs" >"$dir/build.log" 2>&1; then
    tail -n 60 "$dir/build.log"; status=1; total_failed=$((total_failed + 1)); return
  fi
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" >"$log" 2>&1 || status=1
  grep -E 'tests passed|\*\*\*|\(Failed\)|Errors while' "$log" | tail -n 25
  local line passed failed
  line=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    tail -n 30 "$log"; status=1; total_failed=$((total_failed + 1)); return
  fi
  failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$(( $(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line") - failed ))
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
}

suite "native build" build -DCMAKE_BUILD_TYPE=Release
suite "sanitizer build (address, undefined)" build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQARN_SANITIZE=ON
suite "Windows DLL under Wine" build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

echo "total: $total_passed passed, $total_failed failed"
[ "$status" -eq 0 ] && [ "$total_failed" -eq 0 ]
