#!/bin/sh
# Synthesizes click12.wav: a short decaying tick, then true silence (no dither) so the stream
# drains the whole click before it closes.
set -eu
cd "$(dirname "$0")"
sox -D -n -r 48000 -b 16 -c 1 -e signed-integer click12.wav \
    synth 0.03 sine 2400 sine 3700 remix - \
    fade q 0.001 0.03 0.027 gain -n -3 pad 0 0.15
