#!/usr/bin/env bash
# Validates the installed desktop entry and checks that its program and icon are installed
# beside it under the application id.
# usage: desktop-entry.sh ROOT APP-ID
set -euo pipefail
. "$(dirname "$0")/common.sh"
root=$1 app_id=$2
entry=$root/usr/share/applications/$app_id.desktop
[[ -f $entry ]] || fail "no desktop entry $entry"

# desktop-file-validate fails only on errors; warnings are faults here as well.
report=$(desktop-file-validate "$entry") || fail "desktop-file-validate: $report"
[[ $report != *warning:* ]] || fail "desktop-file-validate: $report"
[[ -z $report ]] || echo "$report"

key()
{
    sed -n "s/^$1=//p" "$entry"
}
[[ $(key Type) == Application ]] || fail "Type is not Application"
icon=$(key Icon)
[[ $icon == "$app_id" ]] || fail "Icon=$icon, not the application id $app_id"
svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
[[ $(file -b --mime-type "$svg") == image/svg+xml ]] || fail "no SVG icon at $svg"
read -r program _ <<<"$(key Exec)"
[[ -x $root/usr/bin/$program ]] || fail "Exec=$program is not installed in usr/bin"
echo "desktop entry $app_id.desktop runs $program with icon $icon"
