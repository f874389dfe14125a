#!/usr/bin/env bash
# The real program under its own X server, with no window manager and no audio server:
# its one window where it asked to be, a screenshot, the number rolling, frozen by Stop and
# rolling again after Start, one warning for the missing sound whatever the presses, and a
# clean exit when the window is closed.
#
# Usage: main_window.sh TRIVANE WM_DELETE SCREENSHOT.png

set -euo pipefail
trivane=$1
E2E_WM_DELETE=$2
screenshot=$3
E2E_NAME=e2e-window
source "$(dirname "$0")/e2e-lib.sh"

export PULSE_SERVER=unix:/nonexistent

label_corner=(40 10 20 290) # a corner of the credit label that the text never reaches

# Distinct pictures of the display among COUNT captures taken PAUSE seconds apart.
distinct_numbers()
{
    local count=$1 pause=$2 i
    for ((i = 0; i < count; i++)); do
        e2e_capture "${display_rect[@]}"
        sleep "$pause"
    done | sort -u | wc -l
}

label_drawn()
{
    local bytes
    bytes=$("$IMPORT" -window root -crop \
        "${label_corner[0]}x${label_corner[1]}+$((win_x + label_corner[2]))+$((win_y + label_corner[3]))" \
        +repage -depth 8 gray:- | tr -d '\000' | wc -c)
    ((bytes == 0))
}

e2e_start_xvfb
e2e_start_app "$trivane"

# Without a window manager the window is exactly where the program put it.
e2e_window_geometry "$app_window"
note "window $app_window at ($win_x,$win_y) ${win_w}x$win_h"
[[ "$win_x,$win_y,$win_w,$win_h" == "0,27,640,480" ]] ||
    fail "window at ($win_x,$win_y) ${win_w}x$win_h, not (0,27) 640x480"
# The settings dialog and the two lookup windows exist but stay hidden.
mapped=$(e2e_mapped_windows)
((mapped == 1)) || fail "$mapped windows mapped, not 1"

# Park the pointer off the window, let the first paint finish, then take the picture.
xdotool mousemove --sync "$((win_x + win_w + 50))" "$((win_y + win_h + 20))"
e2e_until "$E2E_TIMEOUT_S" label_drawn || fail "the credit label was never drawn black"
sleep 0.5
mkdir -p "$(dirname "$screenshot")"
"$IMPORT" -window "$app_window" "$screenshot"
note "screenshot: $screenshot"

# Rolling at start-up, Stop the only button enabled: 100 ms a number, so captures 150 ms
# apart show several.
[[ $(e2e_button_state) == rolling ]] || fail "buttons at start-up: $(e2e_button_state), not Stop alone"
n=$(distinct_numbers 5 0.15)
((n >= 2)) || fail "the number does not roll at start-up ($n distinct pictures)"
note "start-up: Stop enabled, $n distinct numbers in 5 captures"

e2e_click "${stop_point[@]}"
e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show stopped ||
    fail "buttons after Stop: $(e2e_button_state), not Start alone"
n=$(distinct_numbers 6 0.1)
((n == 1)) || fail "the number still changes after Stop ($n distinct pictures)"
note "after Stop: Start enabled, the number stays for 0.6 s"

e2e_click "${start_point[@]}"
e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show rolling ||
    fail "buttons after Start: $(e2e_button_state), not Stop alone"
n=$(distinct_numbers 5 0.05)
((n >= 2)) || fail "the number does not roll after Start ($n distinct pictures)"
note "after Start: Stop enabled, $n distinct numbers in 5 captures"

# More presses: the missing audio server is reported once, not once a press.
for ((i = 2; i <= 5; i++)); do
    e2e_click "${stop_point[@]}"
    e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show stopped || fail "Stop press $i not taken"
    e2e_click "${start_point[@]}"
    e2e_until "$E2E_TIMEOUT_S" e2e_buttons_show rolling || fail "Start press $i not taken"
done

mapped=$(e2e_mapped_windows)
((mapped == 1)) || fail "$mapped windows mapped after the presses, not 1"

e2e_close_app
((app_status == 0)) || fail "the program exited with status $app_status"
note "closed: exit status 0"

warnings=$(grep -c '^trivane: .*sounds are off$' "$E2E_WORK/app-stderr.log" || true)
((warnings == 1)) || fail "the missing sound was reported $warnings times over 10 presses, not once"
note "one warning over 10 presses: $(grep '^trivane: ' "$E2E_WORK/app-stderr.log")"
