#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the normal build and its test suite (engine, screens offscreen, install check);
#   2. each further suite in scripts/test.d/ (sanitizers, fuzzing), in name order.
# Every suite runs even when an earlier one failed; the exit code is non-zero if any failed.
#   bash scripts/test.sh
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

passed=0 failed=0 failures=()
suite() {
  local name=$1; shift
  echo "== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=("$name")
  fi
}

main_suite() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTRIX_WERROR=ON &&
    cmake --build build -j "$jobs" &&
    ctest --test-dir build --output-on-failure -j "$jobs"
}
suite "build and tests" main_suite

for extra in scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  suite "$(basename "$extra" .sh)" bash "$extra"
done

[ "$failed" -eq 0 ] || echo "failed suites: ${failures[*]}"
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
