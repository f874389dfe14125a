# shellcheck shell=bash
# Shared by the packaging checks; sourced, not run.

# Prints the one package that build-deb.sh left in directory $1.
single_deb()
{
    local debs
    shopt -s nullglob
    debs=("$1"/trivane_*.deb)
    shopt -u nullglob
    if ((${#debs[@]} != 1)); then
        echo "expected one trivane_*.deb in $1, found ${#debs[@]}" >&2
        return 1
    fi
    printf '%s\n' "${debs[0]}"
}

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}
