# Shared by the end-to-end tests: an X server of their own, the program under it, and the
# clean-up that leaves nothing running whichever way a test ends. Sourced, not run.
#
# A test sets E2E_NAME before sourcing this. Its logs and files go to a fresh directory
# E2E_WORK under the current one (the build tree, under CTest), kept only if it fails.

set -euo pipefail

# Screen large enough for the window at (0,27) with its full 640x480.
readonly E2E_SCREEN=800x600x24
# How long anything may take to come up; generous, as the sanitizer build starts slowly.
readonly E2E_TIMEOUT_S=30
readonly IMPORT=/usr/bin/import

E2E_WORK=$(mktemp -d "$PWD/$E2E_NAME.XXXXXX")
# Sockets want a short path, so the runtime directory is in /tmp; it never outlives the test.
E2E_RUNTIME=$(mktemp -d "${TMPDIR:-/tmp}/trivane-e2e.XXXXXX")
e2e_pids=()

# Window coordinates (W H X Y) of what the tests look at, and the points they click.
display_rect=(200 60 235 80)
stop_rect=(60 30 240 160)
start_rect=(60 30 340 160)
stop_point=(270 175)
start_point=(370 175)

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

note() { echo "-- $*"; }

# Ends what the test started, newest first, by PID; runs on every exit.
e2e_cleanup()
{
    local status=$? i pid
    for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
        pid=${e2e_pids[i]}
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null || true
            e2e_wait_gone "$pid" 5 || kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_RUNTIME"
    if ((status == 0)); then
        rm -rf "$E2E_WORK"
    else
        echo "logs kept in $E2E_WORK" >&2
        for f in "$E2E_WORK"/*.log; do
            [[ -s $f ]] || continue
            echo "==== ${f##*/}" >&2
            tail -n 40 "$f" >&2
        done
    fi
    exit "$status"
}
trap e2e_cleanup EXIT

# Nothing the test starts writes into the real home or session: no bus, no runtime files.
export HOME=$E2E_WORK/home
export XDG_RUNTIME_DIR=$E2E_RUNTIME
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
mkdir "$HOME"
unset QT_QPA_PLATFORM PULSE_SINK

# Polls until COMMAND succeeds, for at most SECONDS.
e2e_until()
{
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

e2e_gone() { ! kill -0 "$1" 2>/dev/null; }
e2e_wait_gone() { e2e_until "$2" e2e_gone "$1"; }

# Starts Xvfb on the first free display number and exports DISPLAY for it. The display counts
# only once a client has been served there: with tests starting servers side by side, a
# program once found no server on the display just reported, and failed at start-up.
e2e_x_serves() { xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; }

e2e_start_xvfb()
{
    local number_file=$E2E_WORK/display attempt
    for attempt in 1 2 3; do
        : >"$number_file"
        Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp 3>"$number_file" \
            >>"$E2E_WORK/xvfb.log" 2>&1 &
        local pid=$!
        e2e_pids+=("$pid")
        e2e_until "$E2E_TIMEOUT_S" test -s "$number_file" || fail "Xvfb did not start"
        export DISPLAY=":$(head -n 1 "$number_file")"
        if e2e_until 5 e2e_x_serves; then
            note "Xvfb on $DISPLAY"
            return
        fi
        note "Xvfb on $DISPLAY serves no client (attempt $attempt)"
        kill "$pid" 2>/dev/null || true
        sleep 0.$((RANDOM % 5 + 1))
    done
    fail "no Xvfb would serve a client"
}

# Starts the program; sets app_pid and app_window (its one mapped window).
e2e_start_app()
{
    "$@" >"$E2E_WORK/app-stdout.log" 2>"$E2E_WORK/app-stderr.log" &
    app_pid=$!
    e2e_pids+=("$app_pid")
    e2e_until "$E2E_TIMEOUT_S" e2e_app_mapped || fail "no window of the program was mapped"
    app_window=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)
}

e2e_app_mapped()
{
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up"
    xdotool search --onlyvisible --pid "$app_pid" >/dev/null 2>&1
}

# Number of mapped top-level windows on the display: only the program runs there.
e2e_mapped_windows()
{
    local id count=0
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && count=$((count + 1))
    done
    echo "$count"
}

# Reads the window's geometry into win_x, win_y, win_w, win_h (root coordinates).
e2e_window_geometry()
{
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# Fingerprint of a rectangle given in window coordinates: W H X Y.
e2e_capture()
{
    "$IMPORT" -window root -crop "$1x$2+$((win_x + $3))+$((win_y + $4))" +repage -depth 8 rgb:- |
        md5sum | cut -d ' ' -f 1
}

# Clicks at a point in window coordinates, then parks the pointer off the window so no
# button is drawn hovered.
e2e_click()
{
    xdotool mousemove --sync "$((win_x + $1))" "$((win_y + $2))" click 1
    xdotool mousemove --sync "$((win_x + win_w + 50))" "$((win_y + win_h + 20))"
}

# A button is enabled when its caption is drawn dark; a disabled one draws it light grey,
# and neither hover nor focus darkens it. Takes the button's W H X Y.
e2e_button_enabled()
{
    local darkest
    darkest=$("$IMPORT" -window root -crop "$1x$2+$((win_x + $3))+$((win_y + $4))" +repage \
        -colorspace gray -format '%[min]' info:)
    ((${darkest%.*} < 32768))
}

# Which of Stop and Start is enabled: "rolling" (Stop), "stopped" (Start), or what else.
e2e_button_state()
{
    local stop=0 start=0
    e2e_button_enabled "${stop_rect[@]}" && stop=1
    e2e_button_enabled "${start_rect[@]}" && start=1
    case $stop$start in
    10) echo rolling ;;
    01) echo stopped ;;
    11) echo both-enabled ;;
    *) echo both-disabled ;;
    esac
}

e2e_buttons_show() { [[ $(e2e_button_state) == "$1" ]]; }

# Asks the window to close as a window manager would and waits for the program to end;
# sets app_status.
e2e_close_app()
{
    "$E2E_WM_DELETE" "$app_window" || fail "could not ask the window to close"
    e2e_wait_gone "$app_pid" "$E2E_TIMEOUT_S" || fail "the program did not end when its window was closed"
    app_status=0
    wait "$app_pid" || app_status=$?
}
