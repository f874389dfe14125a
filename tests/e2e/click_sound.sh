#!/usr/bin/env bash
# Every press of Stop or Start makes a whole click at the audio server: the real program
# under its own X server plays to a PulseAudio of its own whose null sink is recorded, and
# the recording must hold as many clicks as there were presses, each the full tone.
#
# Usage: click_sound.sh TRIVANE WM_DELETE CLICK_BURSTS CLICK.wav

set -euo pipefail
trivane=$1
E2E_WM_DELETE=$2
click_bursts=$3
click_wav=$4
E2E_NAME=e2e-sound
source "$(dirname "$0")/e2e-lib.sh"

readonly PRESSES=20
readonly PRESS_GAP_S=0.3
readonly RATE=48000
readonly BYTES_PER_S=$((RATE * 2))

socket=$XDG_RUNTIME_DIR/native
export PULSE_SERVER=unix:$socket

# The sink has the click's own format, so what is recorded is what was played, sample for
# sample. It never rewinds: a rewinding sink rewrites audio that its monitor has already
# handed to the recorder, and the recording would lose the start of every sound.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm \
    --log-target=stderr -F /dev/null \
    --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
    --load="module-null-sink sink_name=rec rate=$RATE channels=1 format=s16le norewinds=1" \
    >"$E2E_WORK/pulseaudio.log" 2>&1 &
e2e_pids+=($!)
e2e_until "$E2E_TIMEOUT_S" pactl info >/dev/null 2>&1 || fail "PulseAudio did not start"
note "PulseAudio on $socket"

recording=$E2E_WORK/recording.raw
parec -d rec.monitor --raw --format=s16le --rate=$RATE --channels=1 --latency-msec=20 \
    >"$recording" 2>"$E2E_WORK/parec.log" &
e2e_pids+=($!)
# An idle null sink sends nothing for a second or two: clicks before that would be lost.
e2e_until "$E2E_TIMEOUT_S" test -s "$recording" || fail "the recorder received nothing"

e2e_start_xvfb
e2e_start_app "$trivane"
e2e_window_geometry "$app_window"
note "window $app_window at ($win_x,$win_y)"
e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show rolling || fail "the buttons were never drawn"

# Presses in a row, each on the one enabled button. The pause runs from the moment the
# program has taken the press (the other button came on), so a slow start-up or a busy
# machine cannot bunch the clicks together.
for ((i = 1; i <= PRESSES; i++)); do
    if ((i % 2 == 1)); then
        e2e_click "${stop_point[@]}"
        e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show stopped || fail "Stop press $i not taken"
    else
        e2e_click "${start_point[@]}"
        e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show rolling || fail "Start press $i not taken"
    fi
    sleep "$PRESS_GAP_S"
done

# Let the last click through the server and into the file before anything stops.
recorded_enough()
{
    (($(stat -c %s "$recording") >= $1 + BYTES_PER_S))
}
e2e_until "$E2E_TIMEOUT_S" recorded_enough "$(stat -c %s "$recording")" ||
    fail "the recording stalled"

e2e_close_app
((app_status == 0)) || fail "the program exited with status $app_status"
if grep '^trivane: ' "$E2E_WORK/app-stderr.log"; then
    fail "the program reported a sound problem"
fi

"$click_bursts" "$click_wav" "$recording" "$PRESSES" ||
    fail "the recording does not hold $PRESSES whole clicks"
