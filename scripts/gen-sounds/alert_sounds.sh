#!/bin/sh
# Makes the six short alert sounds ("声音1" … "声音6", wave resources 306 …
# 311) that a publication and a search match play: our own tones, 8 kHz
# 8-bit mono so each stays a few kilobytes. Writes resources/sounds/alert*.wav;
# rerun after changing a tone and commit the results. Needs sox.
set -eu
out=$(cd "$(dirname "$0")/../.." && pwd)/resources/sounds
mkdir -p "$out"
make() {  # name, then sox synth arguments
  name=$1; shift
  sox -n -r 8000 -b 8 -c 1 "$out/$name.wav" "$@" fade q 0.01 -0 0.05 vol 0.7
}
make alert1 synth 0.12 sine 880 : synth 0.16 sine 1320          # two rising notes
make alert2 synth 0.25 sine 660                                   # one soft beep
make alert3 synth 0.08 sine 1000 : synth 0.05 sine 0 : synth 0.08 sine 1000 : synth 0.05 sine 0 : synth 0.08 sine 1000
make alert4 synth 0.3 sine 500-1500                               # sweep up
make alert5 synth 0.14 sine 1320 : synth 0.14 sine 990 : synth 0.18 sine 660  # falling chime
make alert6 synth 0.3 triangle 740 tremolo 18 60                  # warble
