#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build, the tests and the end-to-end session need,
# skipping the ones already present.
set -e

packages="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
qt6-base-dev qt6-multimedia-dev libxkbcommon-dev libxcb1-dev libbenchmark-dev orca speech-dispatcher
xvfb xdotool openbox imagemagick x11-utils desktop-file-utils appstream dpkg-dev groff-base
libgtest-dev clang-format clang-tidy qt6-l10n-tools qt6-tools-dev qt6-translations-l10n lintian
libkissfft-dev libboost-math-dev libboost-dev
libcli11-dev libpcg-cpp-dev python3
xclip dbus-daemon dbus-bin at-spi2-core python3-pyatspi qt6-svg-dev
weston xwayland qt6-wayland libxtst6 zsh fish hyperfine"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
