#!/usr/bin/env bash
# Runs lintian on the package; errors and warnings fail, notes for information are shown.
# usage: lintian.sh DEB-DIR
set -euo pipefail
. "$(dirname "$0")/common.sh"
deb=$(single_deb "$1")
lintian --fail-on error,warning --display-info "$deb"
echo "lintian: no errors or warnings for $(basename "$deb")"
