#!/usr/bin/env bash
# Checks the Windows packages as a player and an administrator's script meet them, under Wine in a
# clean prefix:
# - the ZIP opens to one folder with the program, its DLLs and platforms\ at its top, LICENSE, and
#   NOTICES.txt naming every DLL it holds with the licence texts;
# - the installer and its uninstaller declare DPI awareness and carry version information;
# - a silent install goes to the player's own programs folder, with a complete uninstall entry
#   under HKCU (value types included), one Start-menu shortcut, "3 en raya (for me)", and the same
#   two licence files, and the installed game plays with nothing on WINEPATH;
# - the same version installs again silently; with the game running, a silent install and a silent
#   uninstall both fail with status 3 and leave every file, the entry and the shortcut in place;
#   without it the uninstall leaves nothing;
# - in a folder that holds another program's Uninstall.exe (a stand-in that leaves a marker when it
#   runs) and a file of the player's, a silent install (/S /D=) and the entry's own
#   QuietUninstallString run nothing of the other program's and leave its file byte for byte and
#   the player's; the uninstall removes the game and its entry, and, with its file held open as
#   Windows holds a running program's, still deletes itself once it has ended; %TEMP%, holding
#   files of the player's, is watched meanwhile: nothing appears in it outside NSIS's own folders,
#   and it ends as it was; the same folder with another program's LICENSE is refused with status 80, unchanged;
# - the installer's pages, gone through with the keyboard, are grabbed into PAGES (to be looked at);
#   Browse on the folder page, picking C:\Picked, installs into C:\Picked\3 en raya, and the finish
#   page's "Run 3 en raya" starts the game; the uninstaller started from the folder leaves nothing
#   but C:\Picked, not even NSIS's copy of it in %TEMP%, which is watched the same way;
# - an older version (this build's installer made again with a lower version and one file more) is
#   updated in place: one entry, the new version, the old file gone; a newer one (made again with a
#   higher version and one file more) is refused with status 80, nothing changed, while another
#   program's file has that file's name in the installed folder, and installs without it;
# - /AllUsers installs into Program Files with an HKLM entry, beside the player's own, and its
#   uninstall removes it alone; the Start menu holds "3 en raya" beside "3 en raya (for me)", and
#   each uninstall leaves the other's shortcut;
# - for a standard user (this build's installer made again with the rights check answering "no"
#   unless /Elevated is on the line, as Wine's user is an administrator), /AllUsers /S /D= starts
#   the copy with the rights, which keeps /D=, and ends with its status (80 for a folder refused,
#   0 with the entry written), and the entry's uninstall does the same; a /D= on a drive that is
#   not there ends with 15, in the first process and in the copy, with nothing installed. A refused
#   consent cannot be given under Wine, whose ShellExecuteEx("runas") just starts the program.
# Run it under xvfb-run, after cpack:
#
#   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" tests/packaging/windows_package_check.sh INSTALLER.exe ZIP [PAGES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/e2e.sh
. "$here/../support/e2e.sh"
who=package-check
runner=$here/../../cmake/wine-run
installer=$(realpath "$1")
zip=$(realpath "$2")
pages=${3:-}
# What CPack leaves for the installer: the script it ran and the folder it packed.
nsis_work=$(dirname "$installer")/_CPack_Packages/win64/NSIS
[ -f "$nsis_work/project.nsi" ] || fail "no $nsis_work/project.nsi: run cpack in the build folder"

# The files a Windows folder of the game holds at its top (DLL names as Windows compares them, in
# lower case); one per line, relative to the folder.
top_files=(tres-en-raya.exe qt6core.dll qt6gui.dll qt6widgets.dll libstdc++-6.dll
    libwinpthread-1.dll platforms/qwindows.dll license notices.txt)
check_layout() {
    local what=$1 listing=$2 file
    for file in "${top_files[@]}"; do
        grep -qixF "$file" <<<"$listing" || fail "$what has no $file at its top"
    done
    ! grep -qi '^bin/' <<<"$listing" || fail "$what has a bin folder"
}
# The notices name every DLL the folder holds and carry the texts of their licences.
check_notices() {
    local folder=$1 dll
    for dll in $(cd "$folder" && find . -iname '*.dll' -printf '%f\n'); do
        grep -qF -- "$dll" "$folder/NOTICES.txt" || fail "NOTICES.txt does not name $dll"
    done
    for text in 'GNU LESSER GENERAL PUBLIC LICENSE' 'GCC RUNTIME LIBRARY EXCEPTION' \
        'Files: mingw-w64-libraries/winpthreads/' 'snapshot.debian.org/package/qt6-base/'; do
        grep -qF "$text" "$folder/NOTICES.txt" || fail "NOTICES.txt lacks \"$text\""
    done
    grep -q 'MIT License' "$folder/LICENSE" || fail "LICENSE is not the game's MIT licence"
}

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

# The ZIP opens to one folder named after the package.
zip_files=$(cmake -E tar tf "$zip")
folder_name=$(basename "$zip" .zip)
! grep -qv "^$folder_name/" <<<"$zip_files" || fail "the ZIP holds more than the folder $folder_name"
check_layout "the ZIP's folder" "$(sed -n "s|^$folder_name/||p" <<<"$zip_files")"
(cd "$work" && cmake -E tar xf "$zip")
check_notices "$work/$folder_name"
echo "package-check: the ZIP's folder holds the program, its DLLs, platforms, LICENSE and NOTICES.txt"

# The manifest and version information NSIS gives an installer and the uninstaller it writes.
check_setup_resources() {
    local exe=$1 what=$2
    local manifest texts
    manifest=$(wrestool -x --raw -t 24 "$exe")
    grep -q '<dpiAware[^>]*>true</dpiAware>' <<<"$manifest" || fail "$what is not DPI aware"
    grep -q 'level="asInvoker"' <<<"$manifest" || fail "$what asks for more than the player's rights"
    texts=$(wrestool -x --raw -t 16 "$exe" | strings -e l)
    grep -qx "$version" <<<"$texts" || fail "$what's version information lacks $version"
    grep -qx "3 en raya" <<<"$texts" || fail "$what's version information lacks the product name"
}
version=$(sed -n 's/^!define VERSION "\(.*\)"/\1/p' "$nsis_work/project.nsi")
check_setup_resources "$installer" "the installer"

export RAYA_WINEPREFIX=$work/wine WINEPREFIX=$work/wine RAYA_WINE_PATH=0 RAYA_WINESERVER_LINGER=2
unset RAYA_WINDOWS_KIT
"$runner" cmd /c exit 0
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
folder="$user_dir/AppData/Local/Programs/3 en raya"
program="$folder/tres-en-raya.exe"
uninstaller='Uninstall 3 en raya.exe'
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\tres-en-raya'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\tres-en-raya'

# Runs a Windows program to its end; sets status.
run() {
    status=0
    "$runner" "$@" </dev/null >/dev/null 2>&1 || status=$?
}
# The same for an uninstaller, and every Wine process with it: the copy of itself it leaves to
# remove it, or the one NSIS starts when it is not run in place.
run_uninstaller() {
    run "$@"
    wineserver -w
}
# Runs a Windows command line as it is written (an entry's, say) from a batch file, as a script
# would; sets status.
windows_path() { echo "Z:${1//\//\\}"; }
start_line() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$work/line.bat"
    status=0
    "$runner" cmd /c "$(windows_path "$work/line.bat")" </dev/null >/dev/null 2>&1 || status=$?
}
run_line() {
    start_line "$1"
    wineserver -w
}
shortcuts() { find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname '*.lnk' -printf '%P\n' | sort; }
# The player's own copy says so in its shortcut's name; everyone's is the game's plain name.
player_shortcut="users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/3 en raya (for me).lnk"
temp=$("$runner" winepath -u "$("$runner" cmd /c echo %TEMP% | tr -d '\r')" | tr -d '\r')
[ -d "$temp" ] || fail "no temporary folder at $temp"
temp_files() { find "$temp" -mindepth 1 -printf '%P\n' | sort; }
# What %TEMP% holds, names, kinds and contents, to compare before and after.
temp_state() { (cd "$temp" && find . -mindepth 1 -printf '%y %P\n' | sort && find . -type f -exec md5sum {} + | sort); }
# A player's own files in %TEMP%, which an uninstall must leave as they are.
plant_in_temp() {
    mkdir -p "$temp/kept"
    echo "the player's own" >"$temp/kept/notes.txt"
    echo "the player's draft" >"$temp/draft.txt"
}
# Everything that appears in %TEMP% while an uninstall runs, looked at every 50 ms into temp-seen,
# from watch_temp to end_watch_temp. What runs with the uninstaller's rights must not come from a
# folder where another account can write: nothing may appear there but in NSIS's own folders,
# which it makes for itself alone (ns*.tmp for its plug-ins, ~nsu*.tmp for the uninstaller's copy).
watch_temp() {
    temp_before=$(temp_state)
    : >"$work/temp-seen"
    # It ends by itself with the work folder, should the check fail meanwhile.
    (while [ -d "$work" ]; do
        find "$temp" -mindepth 1 -printf '%P\n' >>"$work/temp-seen" 2>/dev/null || true
        sleep 0.05
    done) &
    watcher=$!
}
end_watch_temp() {
    local what=$1 outside
    kill "$watcher"
    wait "$watcher" 2>/dev/null || true
    outside=$(sort -u "$work/temp-seen" | grep -v -E '^(ns[^/]*\.tmp|~nsu[^/]*\.tmp)(/|$)' |
        grep -v -E '^(kept|kept/notes\.txt|draft\.txt)$' || true)
    [ -z "$outside" ] || fail "$what wrote in %TEMP%, outside NSIS's own folders:"$'\n'"$outside"
    [ "$(temp_state)" = "$temp_before" ] ||
        fail "$what changed %TEMP%; it held:"$'\n'"$temp_before"$'\n'"and holds:"$'\n'"$(temp_state)"
}
# The uninstall entry's values, or nothing when there is none (reg says so on standard output).
entry() {
    local values
    values=$("$runner" reg query "$key" 2>/dev/null) && tr -d '\r' <<<"$values"
    return 0
}
# Everything an installation consists of, to compare before and after.
state() {
    (cd "$folder" 2>/dev/null && find . | sort)
    entry
    shortcuts
}
check_installed() {
    local what=$1 expected_version=$2 uninstaller=${3:-$uninstaller} values
    [ -f "$folder/tres-en-raya.exe" ] || fail "$what: nothing installed at $folder/tres-en-raya.exe"
    [ ! -e "$WINEPREFIX/drive_c/Program Files/3 en raya" ] || fail "$what: installed into Program Files"
    check_layout "$what: the installed folder" "$(cd "$folder" && find . -type f | sed 's|^\./||')"
    values=$(entry) || true
    [ -n "$values" ] || fail "$what: no uninstall entry $key"
    local windows_folder
    windows_folder=$("$runner" winepath -w "$folder" | tr -d '\r')
    for value in "DisplayName REG_SZ 3 en raya" "DisplayVersion REG_SZ $expected_version" \
        "Publisher REG_SZ 3 en raya developers" "DisplayIcon REG_SZ $windows_folder\\tres-en-raya.exe,0" \
        "InstallLocation REG_SZ $windows_folder" \
        "UninstallString REG_SZ \"$windows_folder\\$uninstaller\" _?=$windows_folder" \
        "QuietUninstallString REG_SZ \"$windows_folder\\$uninstaller\" /S _?=$windows_folder" \
        "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
        grep -qixF "$value" <<<"$(sed -E 's/^ +//; s/ {4}/ /g' <<<"$values")" ||
            fail "$what: the entry lacks \"$value\"; it holds:"$'\n'"$values"
    done
    # Installed apps shows the size from this, in KB: about the folder's.
    local size kb
    size=$(sed -n -E 's/^ +EstimatedSize +REG_DWORD +0x([0-9a-f]+)$/\1/p' <<<"$values")
    [ -n "$size" ] || fail "$what: no EstimatedSize as a REG_DWORD"
    kb=$(du -sk "$folder" | cut -f1)
    ((16#$size > kb * 9 / 10 && 16#$size < kb * 11 / 10)) ||
        fail "$what: EstimatedSize is $((16#$size)) KB, the folder $kb KB"
    ! "$runner" reg query "$machine_key" >/dev/null 2>&1 || fail "$what: an entry for all users too"
    [ "$(shortcuts)" = "$player_shortcut" ] ||
        fail "$what: the Start menu holds, instead of one shortcut \"3 en raya (for me)\":"$'\n'"$(shortcuts)"
    strings -e l "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '3 en raya (for me).lnk')" |
        grep -q 'noughts and crosses' || fail "$what: the shortcut has no description"
}
check_nothing_left() {
    local what=$1
    [ ! -e "$folder" ] || fail "$what: left behind: $(find "$folder" | tr '\n' ' ')"
    [ -z "$(entry)" ] || fail "$what: the uninstall entry is left"
    [ -z "$(shortcuts)" ] || fail "$what: left in the Start menu: $(shortcuts)"
    [ -z "$(temp_files)" ] || fail "$what: left in %TEMP%: $(temp_files)"
}

run "$installer" /S
((status == 0)) || fail "the silent install ended with status $status"
check_installed "a silent install" "$version"
check_notices "$folder"
check_setup_resources "$folder/$uninstaller" "the uninstaller"
echo "package-check: installed for the player, $(find "$folder" -type f | wc -l) files, $(du -sh "$folder" | cut -f1), one entry under HKCU, one shortcut"

# A game on the installed program; the other ways to start it were played through on the build's
# own, with the same files.
WINDOWS_PLAY_ONCE=1 "$here/../e2e/windows_play.sh" "$program"

run "$installer" /S
((status == 0)) || fail "installing the same version again ended with status $status"
check_installed "the same version again" "$version"
echo "package-check: the same version installs again silently"

# With the game running, its files cannot be replaced or deleted: both must stop before changing
# anything, with the status that says why.
"$runner" "$program" </dev/null >/dev/null 2>&1 &
game=$!
wait_for_window '^Delivery app title$' 60 >/dev/null || fail "the installed game did not start"
before=$(state)
status=0
"$runner" "$installer" /S </dev/null >/dev/null 2>&1 || status=$?
((status == 3)) || fail "installing over the running game ended with status $status, not 3"
[ "$(state)" = "$before" ] || fail "installing over the running game changed the installation"
quiet=$(entry | sed -n -E 's/^ +QuietUninstallString +REG_SZ +//p')
start_line "$quiet"
((status == 3)) || fail "uninstalling the running game ended with status $status, not 3"
sleep 2
[ "$(state)" = "$before" ] || fail "uninstalling the running game changed the installation"
kill "$game"
wait "$game" || true
wineserver -w
echo "package-check: with the game running, install and uninstall stop with status 3 and change nothing"

# The entry's own quiet command line, as a script runs it.
run_line "$quiet"
((status == 0)) || fail "the silent uninstall ended with status $status"
check_nothing_left "the silent uninstall"
echo "package-check: the silent uninstall leaves nothing"

# Another program's Windows files, built here: an uninstaller that leaves a marker beside itself
# when anything runs it, and a holder that keeps a file open for some seconds without letting it
# be deleted, as Windows keeps a running program's file (Wine lets it go), and makes a file READY
# once it holds it and READY.released as it lets it go.
cat >"$work/stand-in.c" <<'EOF'
#include <windows.h>
int wmain(void)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
    while (n > 0 && path[n - 1] != L'\\')
        --n;
    lstrcpyW(path + n, L"stand-in-ran.txt");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    return file == INVALID_HANDLE_VALUE;
}
EOF
cat >"$work/hold.c" <<'EOF'
#include <windows.h>
#include <stdlib.h>
int wmain(int argc, wchar_t **argv)
{
    if (argc != 4)
        return 1;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(CreateFileW(argv[3], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    Sleep(_wtoi(argv[2]) * 1000);
    /* Said just before, so that the file is never gone while this is not yet said. */
    wchar_t released[MAX_PATH];
    lstrcpynW(released, argv[3], MAX_PATH - 16);
    lstrcatW(released, L".released");
    CloseHandle(CreateFileW(released, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    CloseHandle(file);
    return 0;
}
EOF
for helper in stand-in hold; do
    x86_64-w64-mingw32-gcc -municode -O2 -o "$work/$helper.exe" "$work/$helper.c" ||
        fail "could not build $helper.exe"
done

# A folder of the player's own, chosen with /D= as a script does: it holds another program's
# Uninstall.exe and a file of the player's.
games=$WINEPREFIX/drive_c/Games
mkdir -p "$games"
cp "$work/stand-in.exe" "$games/Uninstall.exe"
echo "the player's own" >"$games/notes.txt"
games_state() { (cd "$games" && find . | sort); }
check_others_kept() {
    local what=$1
    [ ! -e "$games/stand-in-ran.txt" ] || fail "$what ran the other program's Uninstall.exe"
    cmp -s "$work/stand-in.exe" "$games/Uninstall.exe" || fail "$what changed the other program's Uninstall.exe"
    [ "$(cat "$games/notes.txt" 2>/dev/null)" = "the player's own" ] || fail "$what lost the player's file"
}
# Another program's file under one of the game's names is neither overwritten nor later deleted:
# the folder is refused before anything changes.
echo "another program's licence" >"$games/LICENSE"
before=$(games_state)
start_line "\"$(windows_path "$installer")\" /S /D=C:\\Games"
((status == 80)) || fail "installing into a folder with another program's LICENSE ended with status $status, not 80"
[ "$(games_state)" = "$before" ] && [ -z "$(entry)" ] ||
    fail "installing into a folder with another program's LICENSE changed it or wrote an entry"
[ "$(cat "$games/LICENSE")" = "another program's licence" ] || fail "the other program's LICENSE was overwritten"
rm "$games/LICENSE"
start_line "\"$(windows_path "$installer")\" /S /D=C:\\Games"
((status == 0)) || fail "installing into C:\\Games ended with status $status"
[ -f "$games/tres-en-raya.exe" ] && [ -f "$games/$uninstaller" ] || fail "nothing installed into C:\\Games"
entry | grep -qE '^ +InstallLocation +REG_SZ +C:\\Games$' || fail "the entry does not name C:\\Games:"$'\n'"$(entry)"
check_others_kept "installing into C:\\Games"
# The entry's own quiet command line, with the uninstaller's file held for 4 s from its start, and
# %TEMP% watched, with files of the player's in it.
plant_in_temp
"$runner" "$work/hold.exe" "C:\\Games\\$uninstaller" 4 "$(windows_path "$work/held")" </dev/null >/dev/null 2>&1 &
for _ in $(seq 150); do
    [ -e "$work/held" ] && break
    sleep 0.2
done
[ -e "$work/held" ] || fail "the holder did not open the uninstaller's file"
watch_temp
start_line "$(entry | sed -n -E 's/^ +QuietUninstallString +REG_SZ +//p')"
((status == 0)) || fail "uninstalling from C:\\Games ended with status $status"
# Held to the end, the file must have outlived the uninstaller, for the batch file to delete.
[ -e "$games/$uninstaller" ] || [ -e "$work/held.released" ] || fail "the held uninstaller's file went while held"
wineserver -w
end_watch_temp "uninstalling from C:\\Games"
rm -r "$temp/kept" "$temp/draft.txt"
check_others_kept "uninstalling from C:\\Games"
[ "$(games_state)" = $'.\n./Uninstall.exe\n./notes.txt' ] ||
    fail "uninstalling from C:\\Games left, beside the other program's and the player's files:"$'\n'"$(games_state)"
[ -z "$(entry)" ] || fail "uninstalling from C:\\Games left the entry"
[ -z "$(temp_files)" ] || fail "uninstalling from C:\\Games left in %TEMP%: $(temp_files)"
rm -r "$games"
echo "package-check: in a folder with another program's Uninstall.exe and LICENSE and a file of the player's, the installer and uninstaller ran, replaced and removed nothing of theirs"

# The pages a player goes through, grabbed as each one settles; Enter takes the default button.
if [ -n "$pages" ]; then
    rm -rf "$pages"
    mkdir -p "$pages"
fi
"$runner" "$installer" </dev/null >/dev/null 2>&1 &
setup=$!
window=$(wait_for_window '^3 en raya Setup' 60) || fail "the installer's window did not appear"
last=
# Waits until the window shows a new page and holds it for a second, then grabs it. A page is
# told by its top strip (the header's title and subtitle, or the finish page's picture): the
# rest can blink (the caret in the licence's text) and would pass for a new page. FINISH says
# that the page is the finish page, whose picture reaches the top-left corner; the progress
# page before it has a header like the others and can stand still for a second.
grab_page() {
    local name=$1 finish=${2:-} previous='' now corner
    for _ in $(seq 120); do
        sleep 0.5
        import -window "$window" "$work/page.png" 2>/dev/null || continue
        now=$(convert "$work/page.png" -crop 100%x50+0+0 +repage rgb:- | md5sum)
        corner=$(convert "$work/page.png" -format '%[pixel:p{8,8}]' info:)
        if [ "$now" != "$last" ] && [ "$now" = "$previous" ] &&
            { [ -z "$finish" ] || [ "$corner" != "srgb(255,255,255)" ]; }; then
            last=$now
            [ -z "$pages" ] || cp "$work/page.png" "$pages/$name.png"
            return 0
        fi
        previous=$now
    done
    fail "the installer's page \"$name\" did not appear"
}
# No window manager gives the installer the keyboard: it is given it before each key.
press_enter() {
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key Return
}
for page in 1-licence 2-who; do
    grab_page "$page"
    press_enter
done
# On the folder page, Browse gives the folder the player picks a "3 en raya" of its own.
picked=$WINEPREFIX/drive_c/Picked
mkdir -p "$picked"
grab_page 3-folder
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key ctrl+a
xdotool type 'C:\Picked'
xdotool key alt+r
browse=$(wait_for_window '^Browse [Ff]or Folder$' 60) || fail "Browse on the folder page showed no dialog"
xdotool windowfocus "$browse" 2>/dev/null || true
xdotool key Return
for _ in $(seq 150); do
    xdotool getwindowname "$browse" >/dev/null 2>&1 || break
    sleep 0.2
done
press_enter
grab_page 4-finish finish
press_enter
for _ in $(seq 300); do
    kill -0 "$setup" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$setup" 2>/dev/null; then
    kill "$setup"
    fail "the installer did not end after its finish page"
fi
wait "$setup" || fail "the installer, gone through page by page, failed"
wait_for_window '^Delivery app title$' 60 >/dev/null || fail "\"Run 3 en raya\" did not start the game"
wineserver -k
wineserver -w
default_folder=$folder
folder="$picked/3 en raya"
check_installed "the install page by page, into C:\\Picked through Browse" "$version"
echo "package-check: the installer's pages gone through${pages:+ and grabbed into $pages}; Browse to C:\\Picked installed into C:\\Picked\\3 en raya; the finish page started the game"
# Started without _?=, the uninstaller runs as NSIS's copy of it in %TEMP%, which must go too.
plant_in_temp
watch_temp
run_uninstaller "$folder/$uninstaller" /S
end_watch_temp "the uninstall started from the folder"
rm -r "$temp/kept" "$temp/draft.txt"
check_nothing_left "the uninstall started from the folder"
[ -d "$picked" ] || fail "the uninstall removed the folder the player picked"
rm -r "$picked"
folder=$default_folder

# An older version: this installer's script made again with a lower version, a file more that the
# newer one no longer ships, and the uninstaller's name of the first installers, Uninstall.exe.
old_version=0.0.1
cp -r "$nsis_work/$(basename "$installer" .exe)" "$work/old-stage"
echo "only in $old_version" >"$work/old-stage/old-only.txt"
sed -E -e "s|^!define VERSION .*|!define VERSION \"$old_version\"|" \
    -e "s|^!define VI_VERSION .*|!define VI_VERSION \"$old_version.0\"|" \
    -e "s|^!define INST_DIR .*|!define INST_DIR \"$work/old-stage\"|" \
    -e "s|^OutFile .*|OutFile \"$work/old-setup.exe\"|" \
    -e 's|^!define UNINSTALLER .*|!define UNINSTALLER "Uninstall.exe"|' \
    -e 's|^( *Delete "\$INSTDIR\\LICENSE")|\1\n  Delete "$INSTDIR\\old-only.txt"|' \
    "$nsis_work/project.nsi" >"$work/old.nsi"
grep -q "old-only.txt" "$work/old.nsi" && grep -q "^!define UNINSTALLER \"Uninstall.exe\"" "$work/old.nsi" ||
    fail "could not make the older installer's script"
makensis -V1 "$work/old.nsi" >/dev/null
run "$work/old-setup.exe" /S
((status == 0)) || fail "the older version's install ended with status $status"
check_installed "the older version" "$old_version" Uninstall.exe
[ -f "$folder/old-only.txt" ] || fail "the older version's own file is not installed"
run "$installer" /S
((status == 0)) || fail "the update ended with status $status"
check_installed "the update" "$version"
[ ! -e "$folder/old-only.txt" ] || fail "the update left the older version's own file"
[ ! -e "$folder/Uninstall.exe" ] || fail "the update left the older version's Uninstall.exe"
echo "package-check: an older version is updated in place"

# A newer version: this installer's script made again with a higher version and a file more. An
# update writes over only the files the installed version wrote: another program's file under the
# new name, in the installed folder, refuses it, and nothing changes.
new_version=99.0.0
cp -r "$nsis_work/$(basename "$installer" .exe)" "$work/new-stage"
echo "only in $new_version" >"$work/new-stage/new-only.txt"
sed -E -e "s|^!define VERSION .*|!define VERSION \"$new_version\"|" \
    -e "s|^!define VI_VERSION .*|!define VI_VERSION \"$new_version.0\"|" \
    -e "s|^!define INST_DIR .*|!define INST_DIR \"$work/new-stage\"|" \
    -e "s|^OutFile .*|OutFile \"$work/new-setup.exe\"|" \
    -e 's|^( *Delete "\$INSTDIR\\LICENSE")|\1\n  Delete "$INSTDIR\\new-only.txt"|' \
    "$nsis_work/project.nsi" >"$work/new.nsi"
grep -q "new-only.txt" "$work/new.nsi" || fail "could not make the newer installer's script"
makensis -V1 "$work/new.nsi" >/dev/null
echo "another program's notes" >"$folder/new-only.txt"
before=$(state)
run "$work/new-setup.exe" /S
((status == 80)) || fail "the update over another program's new-only.txt ended with status $status, not 80"
[ "$(state)" = "$before" ] || fail "the update over another program's new-only.txt changed the installation"
[ "$(cat "$folder/new-only.txt")" = "another program's notes" ] || fail "the update wrote over another program's new-only.txt"
check_installed "the refused update" "$version"
rm "$folder/new-only.txt"
run "$work/new-setup.exe" /S
((status == 0)) || fail "the update to $new_version ended with status $status"
check_installed "the update to $new_version" "$new_version"
[ "$(cat "$folder/new-only.txt")" = "only in $new_version" ] || fail "the update to $new_version did not install its new-only.txt"
echo "package-check: an update is refused with status 80, nothing changed, where another program has a file under a name only the new version ships"

# For everyone, as an administrator's script installs it (Wine's user is an administrator).
machine_folder="$WINEPREFIX/drive_c/Program Files/3 en raya"
run "$installer" /AllUsers /S
((status == 0)) || fail "the silent install for everyone ended with status $status"
[ -f "$machine_folder/tres-en-raya.exe" ] || fail "nothing installed into Program Files for everyone"
machine_values=$("$runner" reg query "$machine_key" 2>/dev/null | tr -d '\r') ||
    fail "no uninstall entry $machine_key"
grep -qE '^ +InstallLocation +REG_SZ +C:\\Program Files\\3 en raya$' <<<"$machine_values" ||
    fail "the entry for everyone does not name Program Files:"$'\n'"$machine_values"
machine_shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/3 en raya.lnk"
[ -f "$machine_shortcut" ] || fail "no shortcut in everyone's Start menu"
[ "$(shortcuts)" = "$(printf '%s\n' "ProgramData/Microsoft/Windows/Start Menu/Programs/3 en raya.lnk" "$player_shortcut" | sort)" ] ||
    fail "beside the player's own, the Start menu holds, instead of \"3 en raya\" and \"3 en raya (for me)\":"$'\n'"$(shortcuts)"
run_line "$(sed -n -E 's/^ +QuietUninstallString +REG_SZ +//p' <<<"$machine_values")"
((status == 0)) || fail "the silent uninstall for everyone ended with status $status"
[ ! -e "$machine_folder" ] && [ ! -e "$machine_shortcut" ] || fail "the uninstall for everyone left files"
! "$runner" reg query "$machine_key" >/dev/null 2>&1 || fail "the uninstall for everyone left its entry"
[ -f "$program" ] || fail "the uninstall for everyone removed the player's own installation"
[ "$(shortcuts)" = "$player_shortcut" ] || fail "the uninstall for everyone left the Start menu holding:"$'\n'"$(shortcuts)"
echo "package-check: installed for everyone into Program Files with an HKLM entry, and uninstalled"

# A standard user installing for everyone: this installer made again with the rights check
# answering "no" unless /Elevated is on its line, so that Wine (whose user is an administrator, and
# whose ShellExecuteEx starts "runas" at once) goes through the copy that asks for the rights.
sed -E -e 's|^( *)UserInfo::GetAccountType$|\1Push $Elevated|' -e 's|^( *)\$\{If\} \$0 == "Admin"$|\1${If} $0 == 1|' \
    -e "s|^OutFile .*|OutFile \"$work/standard-user.exe\"|" "$nsis_work/project.nsi" >"$work/standard-user.nsi"
[ "$(diff "$nsis_work/project.nsi" "$work/standard-user.nsi" | grep -c '^>')" = 3 ] ||
    fail "could not make the standard user's installer's script"
makensis -V1 "$work/standard-user.nsi" >/dev/null
# A folder on a drive that is not there, as a drive the player mapped is not there for the copy
# with the rights: both that copy and the first process stop with status 15, rather than install
# into Program Files (NSIS drops a /D= whose drive is missing).
[ ! -e "$WINEPREFIX/dosdevices/q:" ] || fail "the Wine prefix has a drive Q:"
for line in "/AllUsers /S /D=Q:\\Games" "/Elevated /AllUsers /S /D=Q:\\Games"; do
    start_line "\"$(windows_path "$work/standard-user.exe")\" $line"
    ((status == 15)) || fail "installing with $line ended with status $status, not 15"
    ! "$runner" reg query "$machine_key" >/dev/null 2>&1 && [ ! -e "$machine_folder" ] ||
        fail "installing with $line installed for everyone"
done
wineserver -w
shared="$WINEPREFIX/drive_c/Shared Games"
mkdir -p "$shared"
echo "another program's licence" >"$shared/LICENSE"
start_line "\"$(windows_path "$work/standard-user.exe")\" /AllUsers /S /D=C:\\Shared Games"
((status == 80)) || fail "the copy with the rights refused C:\\Shared Games, yet the installer ended with status $status, not 80"
rm "$shared/LICENSE"
start_line "\"$(windows_path "$work/standard-user.exe")\" /AllUsers /S /D=C:\\Shared Games"
((status == 0)) || fail "installing for everyone as a standard user ended with status $status"
# Read before anything else waits: the first process must have waited for the copy.
machine_values=$("$runner" reg query "$machine_key" 2>/dev/null | tr -d '\r') ||
    fail "no entry $machine_key when the installer for everyone ended"
grep -qE '^ +InstallLocation +REG_SZ +C:\\Shared Games$' <<<"$machine_values" ||
    fail "the copy with the rights did not keep /D=:"$'\n'"$machine_values"
[ -f "$shared/tres-en-raya.exe" ] || fail "nothing installed into C:\\Shared Games"
wineserver -w
# The player's own uninstall, beside everyone's installation, leaves everyone's shortcut.
run_line "$(entry | sed -n -E 's/^ +QuietUninstallString +REG_SZ +//p')"
((status == 0)) || fail "the player's own uninstall beside everyone's installation ended with status $status"
[ "$(shortcuts)" = "ProgramData/Microsoft/Windows/Start Menu/Programs/3 en raya.lnk" ] ||
    fail "the player's own uninstall left the Start menu holding, instead of everyone's \"3 en raya\":"$'\n'"$(shortcuts)"
run_line "$(sed -n -E 's/^ +QuietUninstallString +REG_SZ +//p' <<<"$machine_values")"
((status == 0)) || fail "uninstalling for everyone as a standard user ended with status $status"
! "$runner" reg query "$machine_key" >/dev/null 2>&1 || fail "uninstalling for everyone as a standard user left the entry"
[ ! -e "$shared" ] || fail "uninstalling for everyone as a standard user left: $(find "$shared" | tr '\n' ' ')"
echo "package-check: for a standard user, the copy with the rights keeps /D= and its status is the installer's and the uninstaller's"
echo "package-check: passed"
