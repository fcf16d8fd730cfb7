#!/bin/sh
# Starts or stops the Wine server of the prefix in $WINEPREFIX, or runs a command in a Wine session of its own:
#   wine-server.sh start WINESERVER WINE   or   wine-server.sh stop WINESERVER
#   wine-server.sh alone WINESERVER WINE COMMAND...
set -eu
action=$1
wineserver=$2
case "$action" in
start)
    # Persistent, until stopped. Status 2: a server of this prefix is up already: the one of CTest's listing of
    # the tests, about to end, or the persistent one of another run, which serves as well.
    status=0
    "$wineserver" -p </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" -eq 2 ]; then
        timeout 10 "$wineserver" -w || true
        status=0
        "$wineserver" -p </dev/null >/dev/null 2>&1 || status=$?
    fi
    [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || { echo "wineserver -p failed with status $status"; exit 1; }
    # The first Wine program starts Wine's services, which then live as long as the server and keep that
    # program's output open: in a test, CTest would wait for them to the timeout. Start them here, writing
    # nowhere.
    "$3" cmd.exe /c exit </dev/null >/dev/null 2>&1
    # Likewise the desktop's process, which the first program with a window starts, with that program's error
    # output. It ends a moment after the last program of the desktop, unless another one has started meanwhile:
    # a test that started it while other tests ran would wait for them to the timeout. So it is started here and
    # kept until the server stops, by a program that waits for input from a pipe of its own, which never comes.
    # The second start waits until the desktop is up.
    keeper="$WINEPREFIX/desktop-keeper"
    [ -p "$keeper" ] || mkfifo "$keeper"
    setsid "$3" cmd.exe /c "rundll32.exe user32.dll,GetDesktopWindow & set /p wait=" <>"$keeper" >/dev/null 2>&1 &
    "$3" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
    ;;
stop)
    # Ends the server and every Wine process of the prefix (a test program that hung, say). Status 1: none was
    # running.
    status=0
    "$wineserver" -k || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 1 ] || { echo "wineserver -k failed with status $status"; exit 1; }
    "$wineserver" -w
    ;;
alone)
    # What the command changes of its session (the size of the screen, with a virtual desktop) stays with that
    # session: the shared one is stopped first and started again afterwards. Nothing else may run meanwhile.
    wine=$3
    shift 3
    "$0" stop "$wineserver"
    status=0
    "$@" || status=$?
    "$0" stop "$wineserver"
    "$0" start "$wineserver" "$wine"
    exit "$status"
    ;;
*)
    echo "usage: $0 start WINESERVER WINE | stop WINESERVER | alone WINESERVER WINE COMMAND..." >&2
    exit 2
    ;;
esac
