#!/bin/sh
# Synthesizes click12.wav: a 30 ms decaying tick, then 400 ms of true silence (no dither).
# The silence matters: Qt asks the audio server for a 200 ms buffer, and a server that waits
# for a full buffer never starts a stream shorter than that, so a bare click goes unheard.
set -eu
cd "$(dirname "$0")"
sox -D -n -r 48000 -b 16 -c 1 -e signed-integer click12.wav \
    synth 0.03 sine 2400 sine 3700 remix - \
    fade q 0.001 0.03 0.027 gain -n -3 pad 0 0.4
