#!/usr/bin/env bash
# Installs the Windows installer silently into a clean Wine prefix, plays a game on the installed
# program with nothing on WINEPATH (so every DLL and plugin must come from the installer), checks
# the Start-menu entry, uninstalls silently and checks that no program file is left. Run it under
# xvfb-run, in the build folder after cpack:
#
#   xvfb-run -a -s "-screen 0 1024x768x24" tests/windows_package_check.sh INSTALLER.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/../cmake/wine-run
installer=$(realpath "$1")
fail() {
    echo "package-check: $*" >&2
    exit 1
}

work=$(mktemp -d)
export RAYA_WINEPREFIX=$work/wine WINEPREFIX=$work/wine RAYA_WINE_PATH=0
unset RAYA_WINDOWS_KIT
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

"$runner" cmd /c exit 0
"$runner" "$installer" /S
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/3 en raya"
program="$folder/bin/tres-en-raya.exe"
[ -f "$program" ] || fail "nothing installed at $program"
echo "package-check: installed $(find "$folder" -type f | wc -l) files, $(du -sh "$folder" | cut -f1)"
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '3 en raya.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry \"3 en raya\""
strings -e l "$shortcut" | grep -q 'tres-en-raya.exe' ||
    strings "$shortcut" | grep -q 'tres-en-raya.exe' || fail "the Start-menu entry does not start the game"

"$here/e2e/windows_play.sh" "$program"

# The uninstaller copies itself away and runs from there, so the wait is for every Wine process.
"$runner" "$folder/Uninstall.exe" /S
wineserver -w
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | tr '\n' ' ')"
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '3 en raya*')" ] ||
    fail "the Start-menu entry is left"
echo "package-check: passed"
