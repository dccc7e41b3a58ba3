#!/usr/bin/env bash
# Makes the game's seven sounds from nothing but sox's own tone and noise generators and filters:
# no recording or sample goes into them. Each is mono 16-bit PCM at 22050 Hz, a second or two
# long, with its peak below full scale and no DC offset. Noise is seeded (sox -R, and a fixed
# RANDOM for the applause), so a rerun gives the same files. The WAVs are committed; run this
# after changing a recipe. Needs sox.
set -euo pipefail
cd "$(dirname "$0")"
command -v sox >/dev/null || { echo "make-sounds.sh: sox is missing (apt-get install sox)" >&2; exit 1; }

RATE=22050
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Working clips are 32-bit float files in $work, named without folder or extension. Generators
# turn the synth down (gain -12) before summing or filtering, so that nothing clips on the way.

# gen CLIP EFFECTS...: a new clip made from silence by the effects, synth first.
gen() { local out=$1; shift; sox -R -n -r "$RATE" -c 1 -b 32 -e floating-point "$work/$out.wav" "$@"; }
# fx IN OUT EFFECTS...: a clip passed through effects.
fx() { local in=$1 out=$2; shift 2; sox -R "$work/$in.wav" "$work/$out.wav" "$@"; }
# at CLIP SECONDS OUT: the clip, starting that late.
at() { fx "$1" "$3" pad "$2"; }
# mix OUT VOLUME CLIP [VOLUME CLIP...]: clips laid over one another, each at its volume divided
# by the number of clips, so that the sum stays within range.
mix() {
  local out=$1; shift
  local count=$(( $# / 2 )) args=()
  while [ $# -gt 0 ]; do
    args+=(-v "$(awk -v v="$1" -v n="$count" 'BEGIN { printf "%.5f", v / n }')" "$work/$2.wav")
    shift 2
  done
  sox -R -m "${args[@]}" "$work/$out.wav"
}
# ring CLIP FREQUENCY DECAY SECONDS: one mode of a struck object: a click ringing a resonator,
# which dies away exponentially by DECAY dB a second, as struck metal does.
ring() {
  local q
  q=$(awk -v f="$2" -v d="$3" 'BEGIN { printf "%.1f", 27.29 * f / d }')
  gen "$1" synth 0.002 whitenoise gain -12 pad 0 "$4" bandpass "$2" "${q}q" gain -n -6
}
# room CLIP OUT TAIL REVERB...: the clip in a room, given TAIL seconds to die away.
room() { local in=$1 out=$2 tail=$3; shift 3; fx "$in" "$out" pad 0 "$tail" gain -6 reverb "$@"; }
# finish CLIP FILE PEAK_DB [EFFECTS...]: the shipped WAV: the effects (a closing fade), any DC
# removed, the peak set to PEAK_DB.
finish() {
  local in=$1 file=$2 peak=$3; shift 3
  sox -R "$work/$in.wav" -r "$RATE" -c 1 -b 16 -e signed-integer "$file" "$@" highpass 25 gain -n "$peak"
}

# dump.wav: a bag landing on the ground: a soft low thump under a short paper rustle.
gen thud synth 0.32 sine 110:42 gain -12 fade q 0.004 0.32 0.26
gen rustle synth 0.45 pinknoise gain -12 highpass 1800 lowpass 6500 tremolo 27 70 fade q 0.02 0.45 0.3
at rustle 0.015 rustle_late
mix dump 1.0 thud 0.3 rustle_late
finish dump dump.wav -9

# CopChase.wav: a siren wailing up and down twice, horn-like rather than a pure tone. The pitch
# bender needs a moment to settle, so its first 70 ms are cut off.
gen siren_tone synth 2.1 sine 640 gain -12
gen siren_edge synth 2.1 square 640 gain -12 lowpass 2000 lowpass 2400 gain -10
mix siren_raw 1.0 siren_tone 1.0 siren_edge
fx siren_raw siren_bent bend 0.07,1250,0.45 0.05,-1250,0.45 0,1250,0.45 0.05,-1250,0.45 \
  trim 0.07 fade q 0.04 2.0 0.12
room siren_bent siren_room 0.3 25 50 60
finish siren_room CopChase.wav -6 fade 0 2.15 0.15

# jaildoor.wav: a heavy barred door slamming: the impact, the ringing of the bars, a low boom,
# one rattling bounce and the bolt snapping home.
gen hit synth 0.09 brownnoise gain -12 lowpass 2500 fade q 0.001 0.09 0.085
gen boom synth 0.6 sine 72:38 gain -12 fade q 0.003 0.6 0.55
modes=(233:30 371:38 587:46 907:60 1283:75 1741:95 2390:120)
weights=(1.0 0.85 0.7 0.5 0.35 0.25 0.15)
mixargs=()
for i in "${!modes[@]}"; do
  ring "bar$i" "${modes[$i]%%:*}" "${modes[$i]##*:}" 1.3
  mixargs+=("${weights[$i]}" "bar$i")
done
mix bars "${mixargs[@]}"
fx bars bounce trim 0 0.4 fade q 0 0.4 0.3
at bounce 0.17 bounce_late
gen bolt synth 0.05 whitenoise gain -12 highpass 1800 lowpass 5000 fade q 0.001 0.05 0.045
at bolt 0.85 bolt_late
mix door 0.8 hit 1.0 boom 1.4 bars 0.45 bounce_late 0.25 bolt_late
room door door_room 0.4 40 50 70 0 20
finish door_room jaildoor.wav -3 fade 0 1.7 0.3

# CashReg.wav: "ka-ching": two clicks of the keys, a bright bell, then the drawer rolling out
# and knocking against its stop.
gen click synth 0.012 whitenoise gain -12 bandpass 3200 1.2q fade q 0 0.012 0.011
at click 0.07 click2
modes=(1568:14 1573:14 2512:20 3765:28 4710:36 6120:48)
weights=(0.6 0.5 0.5 0.35 0.2 0.1)
mixargs=()
for i in "${!modes[@]}"; do
  ring "bell$i" "${modes[$i]%%:*}" "${modes[$i]##*:}" 1.2
  mixargs+=("${weights[$i]}" "bell$i")
done
mix bell "${mixargs[@]}"
at bell 0.13 bell_late
gen drawer synth 0.34 brownnoise gain -12 lowpass 1100 tremolo 34 80 fade q 0.03 0.34 0.1
at drawer 0.32 drawer_late
gen stop synth 0.09 sine 130:80 gain -12 fade q 0.002 0.09 0.08
at stop 0.66 stop_late
mix till 0.5 click 0.5 click2 1.2 bell_late 0.6 drawer_late 0.6 stop_late
room till till_room 0.2 15 50 40
finish till_room CashReg.wav -4 fade 0 1.35 0.25

# Store.wav: the bell over a shop door, swinging on its spring: a quick run of fading strikes,
# alternating between the two sides of the bell.
for side in a b; do
  if [ "$side" = a ]; then modes=(2637:22 2643:22 4218:34 6330:50); else modes=(3136:24 3141:24 5017:36 7212:55); fi
  weights=(0.6 0.5 0.35 0.15)
  mixargs=()
  for i in "${!modes[@]}"; do
    ring "ding_${side}$i" "${modes[$i]%%:*}" "${modes[$i]##*:}" 1.3
    mixargs+=("${weights[$i]}" "ding_${side}$i")
  done
  mix "ding_$side" "${mixargs[@]}"
done
strikes=(0 0.09 0.19 0.31 0.45 0.62)
volumes=(1.0 0.8 0.62 0.45 0.3 0.18)
mixargs=()
for i in "${!strikes[@]}"; do
  if (( i % 2 )); then ding=ding_b; else ding=ding_a; fi
  at "$ding" "${strikes[$i]}" "strike$i"
  mixargs+=("${volumes[$i]}" "strike$i")
done
mix shopbell "${mixargs[@]}"
room shopbell shopbell_room 0.1 20 50 40
finish shopbell_room Store.wav -5 fade 0 1.5 0.35

# Clap.wav: a small crowd applauding: many single claps, each a short burst of band-passed noise,
# scattered in time as a swell that dies away. The scatter comes from bash's RANDOM, seeded.
RANDOM=1989
centres=(900 1150 1400 1700 2000 2400)
for v in "${!centres[@]}"; do
  # Two linear fades in a row give a quadratic decay: a sharp smack, not a hiss.
  gen "clap$v" synth 0.035 whitenoise gain -12 bandpass "${centres[$v]}" 0.9q \
    fade t 0.0005 0.035 0.0345 fade t 0 0.035 0.035
done
mixargs=()
n=0
for _ in 1 2 3 4 5 6; do                 # six pairs of hands
  t=$(( RANDOM % 90 ))                  # milliseconds: each pair of hands starts in its own time
  pace=$(( 170 + RANDOM % 80 ))         # and claps at its own pace
  while [ "$t" -lt 1500 ]; do
    at "clap$(( RANDOM % ${#centres[@]} ))" "$(printf '%d.%03d' $(( t / 1000 )) $(( t % 1000 )))" "c$n"
    # Full strength for most of a second, then softer as the applause dies down.
    r=$RANDOM                           # drawn here: a command substitution would reseed it
    vol=$(awk -v ms="$t" -v r="$r" \
      'BEGIN { v = (ms < 900 ? 1.0 : 1.0 - (ms - 900) / 800.0); printf "%.2f", v * (0.6 + (r % 40) / 100.0) }')
    mixargs+=("$vol" "c$n")
    n=$(( n + 1 ))
    t=$(( t + pace + RANDOM % 40 - 20 ))
  done
done
mix crowd "${mixargs[@]}"
room crowd crowd_room 0.3 30 50 60
finish crowd_room Clap.wav -3 fade q 0.005 1.75 0.3

# Hospital.wav: a heart monitor: two calm, soft-edged beeps a heartbeat apart.
gen beep synth 0.14 sine 988 sine 1976 gain -12 remix 1v1.0,2v0.08 fade h 0.008 0.14 0.04
at beep 0.62 beep2
mix monitor 1.0 beep 1.0 beep2
room monitor monitor_room 0.3 10 50 30
finish monitor_room Hospital.wav -9
