#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Vantorix need, and only the
# ones that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev qt6-qpa-plugins
  sox xvfb xauth xdotool x11-utils openbox python3
  desktop-file-utils appstream shared-mime-info
  clang libclang-rt-14-dev
  dpkg-dev debhelper lintian xdg-utils
  gettext po4a qt6-l10n-tools
  qt6-translations-l10n fonts-droid-fallback fonts-dejavu-core
)
# A sound server for the exit stress test to play into (a null sink of its own). Not where
# PipeWire serves PulseAudio clients already: the two packages conflict.
if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
  packages+=(pulseaudio)
fi
if [ -f "$(dirname "$0")/extra-packages.txt" ]; then
  while read -r p; do [ -n "$p" ] && [ "${p#\#}" = "$p" ] && packages+=("$p"); done \
    < "$(dirname "$0")/extra-packages.txt"
fi

exec bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
