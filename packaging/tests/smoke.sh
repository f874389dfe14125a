#!/usr/bin/env bash
# Runs the packaged program, unpacked into a temporary root, under a private Xvfb with the
# system's libraries and plugins only. It must map its window and keep running; then its
# window is closed as a window manager's close button would (a WM_DELETE_WINDOW message), and
# the program must end by itself with exit status 0. Signals would prove nothing: Qt does not
# catch SIGTERM or SIGINT, so the process would die of them instead of returning from exec().
# usage: smoke.sh DEB-DIR WM-DELETE-WINDOW
set -euo pipefail
. "$(dirname "$0")/common.sh"
deb=$(single_deb "$1")
wm_delete_window=$2

tmp=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup()
{
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

dpkg-deb -x "$deb" "$tmp/root"
program=$tmp/root/usr/bin/trivane

# -displayfd lets the server take a free display number, so parallel tests never collide.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $tmp/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    sleep 0.1
done
[[ -s $tmp/display ]] || fail "Xvfb reported no display"
display=:$(tr -d '\n' <"$tmp/display")
# Only a server that has served a client counts as up.
for _ in $(seq 100); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $display serves no client"

mkdir -m 700 "$tmp/home" "$tmp/runtime"
env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent PULSE_SERVER=unix:/nonexistent \
    "$program" >"$tmp/stdout" 2>"$tmp/stderr" &
program_pid=$!
show_output()
{
    echo "--- stdout" && cat "$tmp/stdout" && echo "--- stderr" && cat "$tmp/stderr"
}

windows=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid") ||
    { show_output; fail "the program mapped no window"; }
read -r -a windows <<<"$(tr '\n' ' ' <<<"$windows")"
((${#windows[@]} == 1)) || fail "the program shows ${#windows[@]} windows, not one"

# A while later it must still be running: the event loop is up and nothing has crashed.
sleep 2
kill -0 "$program_pid" 2>/dev/null || { show_output; fail "the program ended on its own"; }

DISPLAY=$display "$wm_delete_window" "${windows[0]}"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && { show_output; fail "the program ignored the close request"; }
status=0
wait "$program_pid" || status=$?
program_pid=
show_output
((status == 0)) || fail "the program ended with status $status"
echo "closed window ${windows[0]}: the packaged program exited with status 0"
