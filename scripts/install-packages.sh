#!/usr/bin/env bash
# Installs the Debian packages named as arguments, only those that are missing. Runs apt-get as
# root, or through sudo.
#   bash scripts/install-packages.sh PACKAGE...
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# An install that was cut short (a killed apt, a full disk) leaves packages half configured or
# with triggers pending; apt refuses to do anything until dpkg has finished that work.
if [ -n "$(dpkg --audit 2>/dev/null)" ]; then
  echo "Finishing an interrupted package install"
  $sudo dpkg --configure -a
fi

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
