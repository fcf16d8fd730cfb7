#!/usr/bin/env bash
# Makes the Windows packages with CPack and checks what they hold: the portable zip's files, and what the
# installer does under Wine: silent installs with and without the sign-in shortcut, one over the other, and a
# silent uninstall that must leave nothing behind but the user's settings.
# Usage: check-packages.sh CPACK BUILD_DIR WORK_DIR VERSION WINE   (with WINEPREFIX set and its server up)
set -euo pipefail
export LC_ALL=C
cpack=$1
build=$2
work=$3
version=$4
wine=$5

fail() {
    echo "FAILED: $*"
    exit 1
}
win() { "$wine" "$@" </dev/null; }
# A folder of the user's profile as the shell (and so the installer) knows it, as a Windows path.
shell_folder() {
    win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v "$1" |
        sed -n "s/^ *$1 *REG_SZ *//Ip" | tr -d '\r'
}
unix_path() { win winepath -u "$1" | tr -d '\r'; }

rm -rf "$work" && mkdir -p "$work"
# strip writes the time into a Windows program's header: one time for both packages, so that their programs
# compare byte for byte.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
for generator in ZIP NSIS; do
    (cd "$build" && "$cpack" -G "$generator" -B "$work" >"$work/cpack-$generator.log" 2>&1) ||
        { cat "$work/cpack-$generator.log"; fail "cpack -G $generator"; }
done
zip=$work/quickshelf-$version-win64.zip
setup=$work/quickshelf-$version-win64-setup.exe
[ -f "$zip" ] || fail "no $(basename "$zip"); made: $(ls "$work")"
[ -f "$setup" ] || fail "no $(basename "$setup"); made: $(ls "$work")"

# ---- the portable zip: one folder holding the program and its read-me, in Windows's line ends ----
top=quickshelf-$version-win64
files=$(unzip -Z1 "$zip" | grep -v '/$' | sort | paste -sd ' ')
[ "$files" = "$top/README.txt $top/quickshelf.exe" ] || fail "the zip holds: $files"
unzip -p "$zip" "$top/quickshelf.exe" >"$work/quickshelf.exe"
unzip -p "$zip" "$top/README.txt" >"$work/README.txt"
[ "$(head -c 2 "$work/quickshelf.exe")" = MZ ] || fail "the zip's quickshelf.exe is no Windows program"
[ "$(grep -cv $'\r$' "$work/README.txt")" = 0 ] || fail "README.txt has lines that do not end in CR LF"
echo "zip: $files"

# ---- the installer: for the user alone ----
grep -aq 'requestedExecutionLevel level="asInvoker"' "$setup" ||
    fail "the installer asks for more than the user's rights"

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quickshelf'
local_appdata=$(shell_folder 'Local AppData')
appdata=$(shell_folder AppData)
programs=$(unix_path "$(shell_folder Programs)")
startup=$(unix_path "$(shell_folder StartUp)")
[ -n "$local_appdata" ] && [ -n "$appdata" ] && [ -d "$programs" ] && [ -d "$startup" ] ||
    fail "Wine did not tell the user's folders"
instdir_win="$local_appdata\\Programs\\Quickshelf"
instdir=$(unix_path "$instdir_win")
settings=$(unix_path "$appdata\\Quickshelf")
menu_link=$programs/Quickshelf.lnk
startup_link=$startup/Quickshelf.lnk

cleanup() {
    rm -rf "$instdir" "$menu_link" "$startup_link"
    win reg delete "$key" /f >/dev/null 2>&1 || true
    [ -z "${made_settings:-}" ] || rm -rf "$settings"
}
trap cleanup EXIT
[ ! -e "$instdir" ] || fail "$instdir exists before the install (left by an earlier run?)"
# Settings the user has: the uninstaller must leave them.
if [ ! -e "$settings" ]; then
    made_settings=1
    mkdir -p "$settings"
    printf 'tabs of the user' >"$settings/qs.cfg"
fi
settings_before=$(cat "$settings/qs.cfg")

# A shortcut that starts the installed program (a .lnk file keeps the target's path as text).
check_link() {
    [ -f "$1" ] || fail "no shortcut $1"
    grep -aqF "$instdir_win\\quickshelf.exe" "$1" || fail "the shortcut $1 does not start $instdir_win\\quickshelf.exe"
}

install() {
    local options=$1 startup=$2
    win "$setup" /S $options || fail "the installer /S $options ended with status $?"
    local installed
    installed=$(find "$instdir" -type f -printf '%P\n' | sort | paste -sd ' ')
    [ "$installed" = "README.txt Uninstall.exe quickshelf.exe" ] || fail "installed by /S $options: $installed"
    cmp -s "$work/quickshelf.exe" "$instdir/quickshelf.exe" || fail "the installed quickshelf.exe is not the zip's"
    grep -aq 'requestedExecutionLevel level="asInvoker"' "$instdir/Uninstall.exe" ||
        fail "the uninstaller asks for more than the user's rights"
    check_link "$menu_link"
    if [ "$startup" = yes ]; then
        check_link "$startup_link"
    elif [ -e "$startup_link" ]; then
        fail "a sign-in shortcut after /S $options"
    fi
    local entry
    entry=$(win reg query "$key" /v UninstallString) || fail "no uninstall entry for Windows's list of apps"
    grep -qF "\"$instdir_win\\Uninstall.exe\"" <<<"$entry" || fail "the uninstall entry runs no uninstaller: $entry"
    echo "setup /S $options: $installed, Start menu$([ "$startup" = no ] || echo ', sign-in')"
}

uninstall() {
    # The uninstaller copies itself away and runs from there, so it is waited for by what it removes.
    win "$instdir/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
    local left
    for _ in $(seq 60); do
        left=""
        [ ! -e "$instdir" ] || left+=" $(find "$instdir" | paste -sd ' ')"
        [ ! -e "$menu_link" ] || left+=" the Start-menu shortcut"
        [ ! -e "$startup_link" ] || left+=" the sign-in shortcut"
        ! win reg query "$key" >/dev/null 2>&1 || left+=" the uninstall entry"
        [ -n "$left" ] || break
        sleep 0.5
    done
    [ -z "$left" ] || fail "left after the uninstall:$left"
    [ "$(cat "$settings/qs.cfg" 2>/dev/null)" = "$settings_before" ] || fail "the uninstall changed the settings"
    echo "uninstalled: nothing left but the settings"
}

# Each install goes over the one before, as when a user runs the installer again and changes the choice.
install "" yes
install /NOSTARTUP no
install "" yes
uninstall
