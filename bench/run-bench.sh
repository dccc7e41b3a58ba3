#!/usr/bin/env bash
# The benchmarks of the engine, the simulator and the program, each against its target.
#   bash bench/run-bench.sh [build-dir]      (default: build, as scripts/test.sh makes it)
# Environment: BENCH_DISPLAY=offscreen runs the program on Qt's offscreen platform instead of
# a virtual X server (xvfb-run, used when it is installed); BENCH_RUNS sets the start-up runs.
# Times depend on the machine's load: the load average is printed first, and figures taken
# while other work runs are not worth comparing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${BENCH_RUNS:-21}

bash scripts/install-deps.sh >/dev/null
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target vtrix_bench vantorix-bench vantorix-sim vtrix-minimal-qt vtrix-startup-probe >/dev/null

procs=$(nproc)
echo "== Vantorix benchmarks, $(date '+%Y-%m-%d %H:%M'), $procs processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"

# Prints "ok" or "MISSED" for a comparison made by awk.
verdict() { awk "BEGIN { exit !($1) }" && echo ok || echo MISSED; }

# --- the engine ---------------------------------------------------------------------------
echo
echo "Engine (Google Benchmark, median of 5 repetitions)      real         cpu"
csv=$("$build/bench/vtrix_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_time_unit=ns --benchmark_format=csv 2>/dev/null)
median() { # name column(3 real, 4 cpu) -> ns
  echo "$csv" | awk -F, -v n="\"$1_median\"" -v c="$2" '$1 == n { print $c }'
}
engine_row() { # label name target-ns
  local real cpu
  real=$(median "$2" 3)
  cpu=$(median "$2" 4)
  printf '  %-40s %10.0f ns %10.0f ns' "$1" "$real" "$cpu"
  if [ -n "${3:-}" ]; then
    printf '   target < %s ns: %s' "$3" "$(verdict "$real < $3")"
  fi
  echo
}
engine_row "day advance (Jet, event, market)" BM_DayAdvance 500
engine_row "whole 30-day game, plain strategy" BM_WholeGame 50000
engine_row "save a game (SerializeGame)" BM_SaveGame
engine_row "load a game (SerializeGame)" BM_LoadGame

# --- the simulator ------------------------------------------------------------------------
echo
games=200000
echo "vantorix-sim --strategy cautious --defaults --games $games (best of 3 runs, all 3 shown)"
# This machine is a virtual one whose speed at times drops by a third for seconds at a stretch
# (the same run, same processor time counted, 62,000 or 44,000 games a second): the best of three
# is the program's own speed, the others show what the host allowed.
sim_rate() { # threads -> games a second (wall clock)
  "$build/tools/sim/vantorix-sim" --games "$games" --strategy cautious --defaults --seed 1 \
    --threads "$1" 2>&1 >/dev/null | sed -n 's/.*: \([0-9]*\) games a second.*/\1/p'
}
sim_best() { # threads -> "best all..."
  local rates=() best
  for _ in 1 2 3; do rates+=("$(sim_rate "$1")"); done
  best=$(printf '%s\n' "${rates[@]}" | sort -n | tail -n 1)
  echo "$best ${rates[*]}"
}
read -r one one_all < <(sim_best 1)
read -r two two_all < <(sim_best 2)
printf '  1 thread   %8d games a second   target >= 50000: %s   (runs: %s)\n' "$one" \
  "$(verdict "$one >= 50000")" "$one_all"
printf '  2 threads  %8d games a second   %.2fx one thread (target close to 2x)   (runs: %s)\n' "$two" \
  "$(awk "BEGIN { print $two / $one }")" "$two_all"

# --- the program --------------------------------------------------------------------------
# A scratch settings and data home: the first start of a fresh user, and nothing of the
# player's own is read or written.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/cache" "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
       XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"

if [ "${BENCH_DISPLAY:-}" != offscreen ] && command -v xvfb-run >/dev/null; then
  display="xvfb-run (a virtual X server, Qt's xcb platform)"
  on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
else
  display="QT_QPA_PLATFORM=offscreen"
  on_display() { QT_QPA_PLATFORM=offscreen "$@"; }
fi

echo
echo "Program, on $display"
probe=$(on_display "$build/bench/program/vtrix-startup-probe" --runs "$runs" \
          -- "$build/app/vantorix-bench" --bench-startup -- "$build/bench/program/vtrix-minimal-qt" 2>/dev/null)
field() { echo "$probe" | awk -v p="$1" -v f="$2" '$1 == p { for (i = 1; i < NF; i++) if ($i == f) { print $(i + 2); exit } }'; }
game_ms=$(field vantorix-bench startup-ms)
base_ms=$(field vtrix-minimal-qt startup-ms)
game_kib=$(field vantorix-bench peak-kib)
base_kib=$(field vtrix-minimal-qt peak-kib)
ratio_ms=$(awk "BEGIN { printf \"%.2f\", $game_ms / $base_ms }")
ratio_kib=$(awk "BEGIN { printf \"%.2f\", $game_kib / $base_kib }")
printf '  start-up to first paint (median of %s): vantorix %s ms, minimal Qt %s ms: %sx   target <= 1.25x: %s\n' \
  "$runs" "$game_ms" "$base_ms" "$ratio_ms" "$(verdict "$ratio_ms <= 1.25")"
printf '  peak memory (median of %s): vantorix %s KiB, minimal Qt %s KiB: %sx   target <= 1.3x: %s\n' \
  "$runs" "$game_kib" "$base_kib" "$ratio_kib" "$(verdict "$ratio_kib <= 1.3")"

jets=300
# The Jet with the History window closed (as a game starts) and open beside the game all along
# (as after a first game's end): its charts follow every day.
for history in closed open; do
  jet=$(on_display "$build/app/vantorix-bench" --bench-jet "$jets" --bench-history "$history" 2>/dev/null |
          grep '^jet-to-repaint-ms')
  jet_field() { echo "$jet" | awk -v f="$1" '{ for (i = 1; i < NF; i++) if ($i == f) { print $(i + 1); exit } }'; }
  printf '  Jet to repainted screen, History %-6s (%s Jets): median %s ms, p95 %s ms, max %s ms   target p95 < 16 ms: %s\n' \
    "$history" "$(jet_field cycles)" "$(jet_field median)" "$(jet_field p95)" "$(jet_field max)" \
    "$(verdict "$(jet_field p95) < 16")"
done
