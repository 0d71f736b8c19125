#!/usr/bin/env bash
# Checks what Windows reads from the game's executable before running it: a 64-bit (PE32+, x86-64)
# program for the GUI subsystem, so no console window opens beside the game, with the icon that
# Explorer shows in every size Windows asks for, the version resource behind its file properties,
# and the manifest that declares Windows 10/11, per-monitor DPI awareness, UTF-8 and no elevation.
#
#   tests/packaging/windows_exe_check.sh PROGRAM.exe VERSION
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
# The manifest, read as Windows reads it: resource 1 of type 24.
manifest=$(wrestool -x --raw -t 24 -n 1 "$program")
[ -n "$manifest" ] || fail "no manifest (resource 1 of type 24)"
for declaration in '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>' '>UTF-8</activeCodePage>' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
    grep -qF "$declaration" <<<"$manifest" || fail "the manifest lacks $declaration"
done
# Its XML must be well formed, or Windows refuses to start the program at all.
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parseString(sys.stdin.buffer.read())' \
    <<<"$manifest" || fail "the manifest is not well-formed XML"

# The icon's sizes: 100 % to 250 % scaling of the small icon (16 to 40), and Explorer's views.
icon=$(mktemp)
trap 'rm -f "$resources" "$icon"' EXIT
wrestool -x -t 14 "$program" >"$icon"
sizes=$(icotool -l "$icon" | sed -n -E 's/.*--width=([0-9]+) .*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 20 24 32 40 48 64 256 " ] || fail "the icon's sizes are $sizes"
echo "exe-check: passed"
