#!/usr/bin/env bash
# Installs the build tree into a fresh staging directory under prefix /usr, as a package would.
# usage: stage.sh CMAKE BUILD-DIR STAGE-DIR
set -euo pipefail
cmake=$1 build=$2 stage=$3
rm -rf "$stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr
