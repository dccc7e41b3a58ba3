#!/usr/bin/env bash
# Quits the game right after asking for its sounds, many times over, and fails if any run does
# not end on its own within seconds. A sound still being loaded when the program ends must never
# keep it from ending (a window gone, a process left holding the settings lock).
#
#   quit-while-sound-loads.sh VANTORIX_BENCH UI_TESTS [RUNS]
#
# Each run of the game (its benchmarks' build, vantorix-bench, which is the game with a few
# hidden options) asks for all seven sounds and closes its window at once
# (--bench-quit-on-sound); each run of the screen tests runs the test that plays the sound switch.
# Both with sound on and a scratch settings folder. When pulseaudio is installed, the runs are made
# twice: without an audio device (sounds silent, as on a build machine) and with a private
# pulseaudio server playing into a null sink, so that the real audio path ends cleanly too (and
# the sound player's own tests run there with a device).
set -uo pipefail
vantorix=$1 ui_tests=$2 runs=${3:-200}
limit=10   # seconds: a run takes well under one

scratch=$(mktemp -d)
pulse_pid=""
cleanup() {
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_RUNTIME_DIR=$scratch/run QT_QPA_PLATFORM=offscreen PULSE_SERVER=
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

hung=0
run() {   # run LABEL COMMAND...: one run, bounded
  local label=$1
  shift
  timeout -s KILL "$limit" "$@" >"$scratch/out" 2>&1
  local rc=$?
  if [ "$rc" -eq 137 ]; then
    hung=$((hung + 1))
    echo "HUNG ($label, more than ${limit}s): $*"
  elif [ "$rc" -ne 0 ]; then
    hung=$((hung + 1))
    echo "FAILED with $rc: $*"
    tail -5 "$scratch/out"
  fi
}

round() {
  local label=$1 i
  for ((i = 0; i < runs; i++)); do
    run "$label" "$vantorix" --bench-quit-on-sound
    run "$label" "$ui_tests" --gtest_filter=MainWindow.TheSoundSwitchIsSavedAndShownOnTheToolBar
  done
  echo "$label: $runs runs of the game and of the screen test"
}

# No audio device: no server to reach.
PULSE_SERVER=unix:$scratch/no-such-socket round "no audio device"

if command -v pulseaudio >/dev/null; then
  # A real audio server of our own, playing into a null sink (no sound card needed).
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
    --load=module-null-sink --load="module-native-protocol-unix socket=$scratch/pulse" \
    --log-target=stderr --log-level=error 2>"$scratch/pulse.log" &
  pulse_pid=$!
  for _ in $(seq 50); do [ -S "$scratch/pulse" ] && break; sleep 0.1; done
  if [ -S "$scratch/pulse" ]; then
    # The sounds really play there: the player's own tests, which skip without a device.
    if ! PULSE_SERVER=unix:$scratch/pulse timeout -s KILL 60 "$ui_tests" --gtest_filter='Sound*' \
        >"$scratch/out" 2>&1 || ! grep -q '\[       OK \] SoundPlayer' "$scratch/out"; then
      hung=$((hung + 1))
      echo "the sound tests failed with an audio device:"
      cat "$scratch/out"
    fi
    PULSE_SERVER=unix:$scratch/pulse round "null-sink audio device"
  else
    echo "pulseaudio did not start; only the run without an audio device was made"
    cat "$scratch/pulse.log"
  fi
fi

echo "runs that did not end by themselves: $hung"
[ "$hung" -eq 0 ]
