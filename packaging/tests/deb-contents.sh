#!/usr/bin/env bash
# Checks the package's control fields and, unpacked, its files.
# usage: deb-contents.sh DEB-DIR FILE-LIST VERSION
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
deb=$(single_deb "$1")
list=$2 version=$3

field()
{
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == trivane ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture"
for name in Maintainer Section Priority Homepage Description; do
    [[ -n $(field "$name") ]] || fail "no $name field"
done

# Depends: what dpkg-shlibdeps found in the binary, and what it cannot find.
depends=$(field Depends)
echo "Depends: $depends"
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
    fonts-ipafont-gothic qt6-qpa-plugins; do
    grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends" || fail "Depends lacks $package"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
bash "$here/installed-files.sh" "$tmp" "$list"
changelog=$tmp/usr/share/doc/trivane/changelog.gz
changelog_version=$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version)
[[ $changelog_version == "$version" ]] ||
    fail "changelog's newest entry is $changelog_version, the package is $version"
