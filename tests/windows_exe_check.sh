#!/usr/bin/env bash
# Checks what Windows reads from the game's executable before running it: a 64-bit (PE32+, x86-64)
# program for the GUI subsystem, so no console window opens beside the game, with the icon that
# Explorer shows and the version resource behind its file properties.
#
#   tests/windows_exe_check.sh PROGRAM.exe VERSION
set -euo pipefail
program=$1
version=$2
objdump=x86_64-w64-mingw32-objdump
fail() {
    echo "exe-check: $*" >&2
    exit 1
}

headers=$($objdump -p "$program")
grep -q '^Magic[[:space:]]*020b[[:space:]]*(PE32+)' <<<"$headers" || fail "not PE32+"
$objdump -f "$program" | grep -q 'architecture: i386:x86-64' || fail "not x86-64"
grep -q '^Subsystem[[:space:]]*00000002[[:space:]]*(Windows GUI)' <<<"$headers" ||
    fail "not a GUI-subsystem program"

# The version's strings, in the resource section's bytes as UTF-16.
resources=$(mktemp)
trap 'rm -f "$resources"' EXIT
x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$program" "$resources"
[ -s "$resources" ] || fail "no resource section"
texts=$(strings -e l "$resources")
grep -qx VS_VERSION_INFO <<<"$texts" || fail "no version resource"
grep -qx "$version" <<<"$texts" || fail "the version resource does not say $version"
grep -qx "3 en raya" <<<"$texts" || fail "the version resource lacks the product name"
# The resource types at the top of the resource directory: 3 icon images, 14 (0xe) the icon group
# that Explorer shows, 16 (0x10) the version.
types=$(sed -n -E 's/^[0-9a-f]+   Entry: ID: 0x0*([0-9a-f]+),.*/\1/p' <<<"$headers" | tr '\n' ' ')
for type in 3 e 10; do
    [[ " $types" == *" $type "* ]] || fail "no resource of type 0x$type (types: $types)"
done
echo "exe-check: passed"
