#!/usr/bin/env bash
# The two ways in that the README gives: its CMake install commands as written (staged), and
# the Debian package built, checked with lintian, installed, started, and purged.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
bash tests/package/readme-install.sh || status=1
bash tests/package/package-e2e.sh || status=1
exit $status
