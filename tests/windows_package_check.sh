#!/usr/bin/env bash
# Checks that the ZIP's folder holds the program, its DLLs and platforms\ at its top, as a Windows
# program's folder does. Then installs the Windows installer silently into a clean Wine prefix,
# checks the same layout there, plays a game on the installed program with nothing on WINEPATH (so
# every DLL and plugin must come from the installer), checks the Start-menu entry, uninstalls
# silently and checks that no program file is left. Run it under xvfb-run, after cpack:
#
#   xvfb-run -a -s "-screen 0 1024x768x24" tests/windows_package_check.sh INSTALLER.exe ZIP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/../cmake/wine-run
installer=$(realpath "$1")
zip=$(realpath "$2")
fail() {
    echo "package-check: $*" >&2
    exit 1
}

# The files a Windows folder of the game holds at its top (DLL names as Windows compares them, in
# lower case); one per line, relative to the folder.
top_files=(tres-en-raya.exe qt6core.dll qt6gui.dll qt6widgets.dll libstdc++-6.dll
    libwinpthread-1.dll platforms/qwindows.dll)
check_layout() {
    local what=$1 listing=$2 file
    for file in "${top_files[@]}"; do
        grep -qixF "$file" <<<"$listing" || fail "$what has no $file at its top"
    done
    ! grep -qi '^bin/' <<<"$listing" || fail "$what has a bin folder"
}

# The ZIP opens to one folder named after the package.
zip_files=$(cmake -E tar tf "$zip")
folder_name=$(basename "$zip" .zip)
! grep -qv "^$folder_name/" <<<"$zip_files" || fail "the ZIP holds more than the folder $folder_name"
check_layout "the ZIP's folder" "$(sed -n "s|^$folder_name/||p" <<<"$zip_files")"
echo "package-check: the ZIP's folder holds the program, its DLLs and platforms at its top"

work=$(mktemp -d)
export RAYA_WINEPREFIX=$work/wine WINEPREFIX=$work/wine RAYA_WINE_PATH=0
unset RAYA_WINDOWS_KIT
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

"$runner" cmd /c exit 0
"$runner" "$installer" /S
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/3 en raya"
program="$folder/tres-en-raya.exe"
[ -f "$program" ] || fail "nothing installed at $program"
check_layout "the installed folder" "$(cd "$folder" && find . -type f | sed 's|^\./||')"
echo "package-check: installed $(find "$folder" -type f | wc -l) files, $(du -sh "$folder" | cut -f1)"
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '3 en raya.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry \"3 en raya\""
strings -e l "$shortcut" | grep -q 'tres-en-raya.exe' ||
    strings "$shortcut" | grep -q 'tres-en-raya.exe' || fail "the Start-menu entry does not start the game"

# The installed program's games; the console going away was played through on the build's own.
WINDOWS_PLAY_CLOSED_CONSOLE=0 "$here/e2e/windows_play.sh" "$program"

# The uninstaller copies itself away and runs from there, so the wait is for every Wine process.
"$runner" "$folder/Uninstall.exe" /S
wineserver -w
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | tr '\n' ' ')"
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '3 en raya*')" ] ||
    fail "the Start-menu entry is left"
echo "package-check: passed"
