#!/bin/bash
# Installs what building and testing Framewright needs on Debian 12: the
# mingw-w64 cross toolchain, 32-bit Wine, Xvfb, and the tools the tests use
# (pefile for the module checks, iconv, Japanese fonts for Wine, xdotool for
# the real pointer, xauth for xvfb-run, the locale sources from which wine-run.sh makes the
# ja_JP.UTF-8 locale in the build tree), and clang, clang-tools and lld, whose
# clang-cl (a clang tool in Debian, not in the clang package) and lld-link
# build the example plug-in as Visual C++ does. The build
# checks that its Python can import pefile. As root it runs apt-get;
# otherwise it prints the command and stops.
set -eu

packages=(cmake g++ make googletest libgtest-dev clang-format python3 python3-pefile
    g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 xvfb
    fonts-ipafont-gothic fonts-wine libc-bin locales gcc-multilib xdotool clang clang-tools lld
    xauth)
commands=(cmake g++ clang-format i686-w64-mingw32-g++ wine Xvfb iconv localedef python3 xdotool
    clang lld-link xauth)

missing() {
    for c in "${commands[@]}"; do command -v "$c" >/dev/null 2>&1 || return 0; done
    dpkg -s wine32:i386 python3-pefile libgtest-dev fonts-ipafont-gothic fonts-wine locales gcc-multilib \
        clang-tools >/dev/null 2>&1 || return 0
    return 1
}

missing || exit 0

install="dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${packages[*]}"
if [[ $(id -u) -ne 0 ]]; then
    echo "Framewright needs packages that are not installed. As root, run:"
    echo "    $install"
    exit 1
fi
echo "Installing the build and test tools (about a minute)..."
export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
