#!/usr/bin/env bash
# Validates the installed AppStream metainfo, offline, and checks that it names the installed
# desktop entry and that its newest release is this version.
# usage: metainfo.sh ROOT APP-ID VERSION
set -euo pipefail
. "$(dirname "$0")/common.sh"
root=$1 app_id=$2 version=$3
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[[ -f $metainfo ]] || fail "no metainfo $metainfo"

# Fails on errors and warnings; the validator also checks that the file name matches the id.
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[[ -f $root/usr/share/applications/$launchable ]] || fail "launchable '$launchable' not installed"
# Releases are listed newest first.
newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 |
    sed 's/.*version="\([^"]*\)"/\1/')
[[ $newest == "$version" ]] || fail "newest release is '$newest', the program is $version"
echo "metainfo names $launchable, newest release $newest"
