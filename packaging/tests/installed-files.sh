#!/usr/bin/env bash
# Checks that an installed tree holds exactly the listed files: the program executable, every
# other file plain readable data.
# usage: installed-files.sh ROOT FILE-LIST
set -euo pipefail
. "$(dirname "$0")/common.sh"
root=$1 list=$2

expected=$(LC_ALL=C sort "$list")
actual=$(cd "$root" && find . ! -type d -printf '%P\n' | LC_ALL=C sort)
if [[ $actual != "$expected" ]]; then
    diff -u --label expected --label installed <(echo "$expected") <(echo "$actual") >&2 || true
    fail "installed files differ from $list"
fi

while read -r path; do
    [[ -f $root/$path && ! -L $root/$path ]] || fail "$path is not a regular file"
    want=644
    [[ $path == usr/bin/* ]] && want=755
    mode=$(stat -c %a "$root/$path")
    [[ $mode == "$want" ]] || fail "$path has mode $mode, not $want"
done <<<"$expected"

type=$(file -b "$root/usr/bin/trivane")
[[ $type == ELF*executable* ]] || fail "usr/bin/trivane is not an ELF executable: $type"
for gz in "$root"/usr/share/man/man1/trivane.1.gz "$root"/usr/share/doc/trivane/changelog.gz; do
    gzip -t "$gz" || fail "${gz#"$root"/} is not a gzip file"
done
echo "$(wc -l <<<"$expected") files as expected"
