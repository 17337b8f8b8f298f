#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kevra needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-translations-l10n libgl-dev libcurl4-openssl-dev libicu-dev nlohmann-json3-dev openssl ca-certificates
  libtag1-dev python3-mutagen ffmpeg
  googletest libgtest-dev libgmock-dev libbenchmark-dev libssl-dev clang libclang-rt-14-dev
  g++-mingw-w64-x86-64 g++-mingw-w64-i686
  wine64 xvfb xauth fonts-wqy-microhei locales
  tinyproxy xdg-utils imagemagick x11-apps x11-utils
  librsvg2-bin icoutils dpkg-dev file lintian desktop-file-utils appstream zip unzip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page from the locale's language (zh_CN gives code page 936)
# and the character set of Unix file names from its encoding (UTF-8, so names beyond
# GBK exist on disk as they would on Windows).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  $SUDO localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
