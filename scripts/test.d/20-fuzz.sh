#!/usr/bin/env bash
# The libFuzzer targets of fuzz/, built with clang in build-fuzz and run for under a minute each
# on a copy of their committed seed corpus (so the run never grows the committed one). A crash,
# a sanitizer report, a broken rule or an input slower than the timeout fails the test command;
# the input that did it is kept in build-fuzz/findings/ to become a regression test or seed.
#   bash scripts/test.d/20-fuzz.sh            # every target, 60 s each (the INI file's 30 s)
#   FUZZ_SECONDS=600 bash scripts/test.d/20-fuzz.sh fuzz_game
set -euo pipefail
cd "$(dirname "$0")/../.."

# The settings file's reader and the page's catalog reader are small: half a minute covers what
# they can reach.
declare -A default_seconds=([fuzz_ini]=30 [fuzz_catalog]=30)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_savegame fuzz_game fuzz_ini fuzz_catalog)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVTRIX_FUZZ=ON -DVTRIX_WERROR=ON \
  -DVTRIX_BUILD_UI=OFF -DVTRIX_BUILD_TESTS=OFF -DVTRIX_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

findings=$PWD/build-fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for target in "${targets[@]}"; do
  seconds=${FUZZ_SECONDS:-${default_seconds[$target]:-60}}
  corpus=fuzz/corpus/${target#fuzz_}
  mkdir -p "$work/$target"
  cp "$corpus"/* "$work/$target"/
  echo "== $target: ${seconds}s on $(find "$corpus" -type f | wc -l) seeds"
  if ! (cd "$findings" && "$OLDPWD/build-fuzz/fuzz/$target" \
          -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 -artifact_prefix="$findings/$target-" \
          "$work/$target" 2>"$work/$target.log"); then
    status=1
    echo "!! $target failed; the input is in $findings:"
    grep -E 'broken rule|ERROR|runtime error|SUMMARY|Test unit written' "$work/$target.log" || true
    tail -n 40 "$work/$target.log"
  else
    grep -E '^stat::(number_of_executed_units|new_units_added|slowest_unit_time_sec|peak_rss_mb)' \
      "$work/$target.log" || true
  fi
done
exit $status
