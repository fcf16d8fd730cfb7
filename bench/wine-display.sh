# Sourced by the Windows benchmark scripts from the top folder (set `build` first): a virtual X server of its own
# without a window manager (bench/virtual-display.sh), and the build's Wine prefix with its Wine server stopped,
# since a server of the prefix may serve another display. The server is stopped again when the script ends; in
# between the script starts its own.
wine=$(command -v wine)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
strip=$(command -v x86_64-w64-mingw32-strip || command -v strip)

wm=false
source bench/virtual-display.sh

export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
stop_wine() { "$wineserver" -k 2>/dev/null || true; "$wineserver" -w; }
stop_wine
trap 'stop_wine; cleanup' EXIT
