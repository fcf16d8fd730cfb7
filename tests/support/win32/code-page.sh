#!/bin/sh
# Runs a Windows program under Wine with another ANSI code page: Wine takes it from the locale (LANG). The locale
# is made into a folder of the build (LOCPATH), nothing system-wide; its files' names stay UTF-8, as on any Linux.
#   code-page.sh LOCALE_FOLDER LOCALE CODE_PAGE PROGRAM [ARGUMENT...]
# The program learns the code page it is meant to run with from QS_ANSI_CODE_PAGE, so that it can check it.
set -eu
folder=$1 locale=$2 codePage=$3
shift 3
if [ ! -d "$folder/$locale.UTF-8" ]; then
    mkdir -p "$folder"
    made=$(mktemp -d "$folder/.making-XXXXXX")
    # localedef warns about some of its own sources; it has made the locale all the same when it exits 0 or 1.
    localedef -i "$locale" -f UTF-8 "$made/$locale.UTF-8" >/dev/null 2>&1 || [ $? -eq 1 ]
    mv -T "$made/$locale.UTF-8" "$folder/$locale.UTF-8" 2>/dev/null || true  # another run may have made it first
    rm -rf "$made"
fi
unset LC_ALL LC_CTYPE LANGUAGE
LOCPATH=$folder LANG=$locale.UTF-8 QS_ANSI_CODE_PAGE=$codePage exec "$@"
