#!/usr/bin/env bash
# Builds the Debian package of the game with Debian's own tools, in build-deb/:
#   build-deb/vantorix_<version>_amd64.deb          the game
#   build-deb/vantorix-dbgsym_<version>_amd64.deb   its debugging symbols
# and checks it with lintian when lintian is installed. Installs the build dependencies named in
# debian/control first, through apt-get (as root, or through sudo).
#   bash scripts/package-deb.sh
# Then: sudo apt-get install ./build-deb/vantorix_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-deb

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_install() {
  echo "Installing: $*"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}

# The tools that read debian/ come first; they then name the rest.
for tool in dpkg-buildpackage:dpkg-dev dh:debhelper; do
  command -v "${tool%%:*}" >/dev/null || {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
    apt_install dpkg-dev debhelper
    break
  }
done

# One version: the package's must be the one CMake builds into the program.
project_version=$(sed -n 's/^project(Vantorix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package_version=$(dpkg-parsechangelog -S Version)
if [ -z "$project_version" ] || [ "$project_version" != "$package_version" ]; then
  echo "package-deb.sh: debian/changelog says '$package_version' but CMakeLists.txt" \
       "says '$project_version': add a debian/changelog entry for the new version" >&2
  exit 1
fi

if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends "$root"
fi

# dpkg-buildpackage writes its results beside the source tree and its work inside it: build
# from a copy in build-deb/, so that the checkout (and its build/ folders) stay as they were.
src=$out/vantorix-$package_version
rm -rf "$out"
mkdir -p "$src"
tar -C "$root" --exclude-vcs --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$src" -xf -

export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
(cd "$src" && dpkg-buildpackage -us -uc -b)
rm -rf "$src"

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$out/vantorix_${package_version}_${arch}.deb
[ -f "$deb" ] || { echo "package-deb.sh: $deb was not made" >&2; exit 1; }

if command -v lintian >/dev/null; then
  echo "== lintian"
  lintian --fail-on error,warning --display-info "$out"/vantorix_"${package_version}"_"${arch}".changes
fi
echo "Built: $(cd "$out" && ls ./*.deb | tr '\n' ' ')in $out"
