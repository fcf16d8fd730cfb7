#!/usr/bin/env bash
# Installing: into a temporary prefix, the program, a valid menu entry and the icon; the Debian package holds the
# same with its run-time dependencies, and (as root, where no quickshelf package is installed yet) it installs
# with apt-get, runs, and goes again.
# Usage: install.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null  # as the README says
for file in bin/quickshelf share/applications/quickshelf.desktop share/icons/hicolor/scalable/apps/quickshelf.svg; do
    [ -e "$work/prefix/$file" ] || fail "not installed: $file"
done
[ -x "$work/prefix/bin/quickshelf" ] || fail "the program is not executable"
grep -q '\.debug_' <<<"$(readelf -S "$work/prefix/bin/quickshelf")" &&
    fail "the installed program keeps its debug information ($(stat -c %s "$work/prefix/bin/quickshelf") bytes)"
desktop-file-validate "$work/prefix/share/applications/quickshelf.desktop" || fail "the menu entry is not valid"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(grep -i -m 5 error "$work/cpack.log" || tail -n 5 "$work/cpack.log")"
package=$(ls "$work"/quickshelf_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libxcb1 qt6-qpa-plugins fonts-wine fonts-freefont-ttf xdg-utils; do
    case "$depends" in *"$needed"*) ;; *) fail "the package does not depend on $needed: $depends" ;; esac
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/quickshelf ./usr/share/applications/quickshelf.desktop; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W quickshelf >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$package" >"$work/apt.log" 2>&1 ||
        fail "the package does not install: $(tail -n 5 "$work/apt.log")"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/quickshelf 2>"$work/run.err" || true
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q quickshelf >/dev/null 2>&1 || fail "the package does not remove"
    grep -q "DISPLAY is not set" "$work/run.err" || fail "the installed program did not run: $(cat "$work/run.err")"
    echo "installed, ran and removed $(basename "$package")"
fi
echo "install and package as expected: $(basename "$package"), Depends: $depends"
