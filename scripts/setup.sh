#!/usr/bin/env bash
# Installs what Quickshelf needs on Debian 12 (only what is missing) and builds it into build/.
#   setup.sh          what building and running the launcher needs; builds the program alone
#   setup.sh --tests  also what its tests need (their tools, the sanitizers, the fuzzer, the Windows build and
#                     Wine); builds the program and its tests
set -euo pipefail
cd "$(dirname "$0")/.."

tests=false
[ "${1:-}" != --tests ] || tests=true

packages=(
    # building
    g++ make cmake pkg-config ccache qt6-base-dev libgl-dev libxcb1-dev
    # running: the X11 platform plugin, the faces that stand in for the design's, and the desktop's openers
    libqt6widgets6 qt6-qpa-plugins fonts-wine fonts-freefont-ttf fonts-dejavu-core xdg-utils libglib2.0-bin
)
test_packages=(
    libgtest-dev
    # checking it on a virtual X server (xrdb sets its scale), on a Wayland session (weston), and its install and
    # package (CPack's Debian packages need file to find the programs whose libraries they depend on)
    xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick weston xwayland qt6-wayland
    desktop-file-utils dpkg-dev file
    # a screen that changes size under the launcher (Xorg with the dummy video driver), and the reader of the
    # settings file in the checks of a file shared with others
    xserver-xorg-core xserver-xorg-video-dummy python3
    # what a screen reader meets: a session bus with the desktop's accessibility bus, read by pyatspi
    dbus-daemon at-spi2-core python3-pyatspi
    # what a screen reader says: Orca (it finds other Orcas with pgrep) speaking through speech-dispatcher, and a
    # GTK window to compare with
    orca speech-dispatcher procps python3-gi gir1.2-gtk-3.0
    # fuzzing: clang, its sanitizer and libFuzzer libraries, and llvm-symbolizer for readable stacks
    clang libclang-rt-14-dev llvm
    # the settings benchmark (bench/, built with -DQUICKSHELF_BENCH=ON)
    libbenchmark-dev
    # the Windows build (build-win/, scripts/test.sh): the mingw-w64 compiler with POSIX threads, GoogleTest's
    # sources to build for it, Wine (64-bit) to run its tests, NSIS for its installer, unzip to check its zip,
    # a face with Japanese letters for names in any script, and the sources of the locales that give Wine the
    # code pages of the tests
    g++-mingw-w64-x86-64-posix googletest wine wine64 nsis unzip fonts-wqy-microhei locales
)
! $tests || packages+=("${test_packages[@]}")
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests are built once asked for; a build folder that has them keeps them.
if $tests; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUICKSHELF_BUILD_TESTS=ON
    cmake --build build -j"$(nproc)"
else
    [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUICKSHELF_BUILD_TESTS=OFF
    cmake --build build -j"$(nproc)" --target quickshelf
fi
