#!/usr/bin/env bash
# Builds the Debian package from the build tree into a fresh directory.
# usage: build-deb.sh CPACK BUILD-DIR OUT-DIR
set -euo pipefail
. "$(dirname "$0")/common.sh"
cpack=$1 build=$2 out=$3
rm -rf "$out"
"$cpack" --config "$build/CPackConfig.cmake" -B "$out"
deb=$(single_deb "$out")
dpkg-deb --info "$deb"
