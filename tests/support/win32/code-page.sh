#!/bin/sh
# Runs a Windows program under Wine with another ANSI code page: Wine takes it from the locale (LANG). The locale
# is made into a folder of the build (LOCPATH), nothing system-wide; its files' names stay UTF-8, as on any Linux.
#   code-page.sh LOCALE_FOLDER LOCALE CODE_PAGE PROGRAM [ARGUMENT...]
# The program learns the code page it is meant to run with from QS_ANSI_CODE_PAGE, so that it can check it.
set -eu
folder=$1 locale=$2 codePage=$3
shift 3
if [ ! -f "$folder/$locale.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$folder"
    made=$(mktemp -d "$folder/.making-XXXXXX")
    # localedef warns about some of its own sources and exits 1 then, having made the locale all the same; it
    # exits 1 too when it has no sources at all. What it made tells.
    localedef -i "$locale" -f UTF-8 "$made/$locale.UTF-8" >"$made.log" 2>&1 || true
    if [ ! -f "$made/$locale.UTF-8/LC_CTYPE" ]; then
        echo "code-page.sh: localedef could not make the locale $locale.UTF-8 (Debian's package locales has its" \
            "sources):" >&2
        cat "$made.log" >&2
        rm -rf "$made" "$made.log"
        exit 1
    fi
    # Taken into place whole. It replaces the empty folder an earlier failed run left; one that another run made
    # meanwhile stays, since a test may be using it.
    mv -T "$made/$locale.UTF-8" "$folder/$locale.UTF-8" 2>/dev/null || true
    rm -rf "$made" "$made.log"
    [ -f "$folder/$locale.UTF-8/LC_CTYPE" ] ||
        { echo "code-page.sh: $folder/$locale.UTF-8 is not a whole locale: remove it" >&2; exit 1; }
fi
unset LC_ALL LC_CTYPE LANGUAGE
LOCPATH=$folder LANG=$locale.UTF-8 QS_ANSI_CODE_PAGE=$codePage exec "$@"
