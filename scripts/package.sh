#!/usr/bin/env bash
# Builds the Debian package of Koltra from a Release build (build-release/, the
# "release" preset) with Debian's hardening flags, checks it with lintian and prints its
# path. With --install it also installs the package through apt and runs the installed
# editor's --version.
#
#   scripts/package.sh [--install]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
koltra_install_packages

cd "$KOLTRA_ROOT"
# The flags Debian builds its own packages with, all hardening on: fortified C library
# calls, stack protection, relocations read-only and bound at start-up.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake --preset release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset release --parallel "$(nproc)"
(cd build-release && cpack -G DEB >/dev/null)
deb="$(ls -t build-release/koltra_*.deb | head -n 1)"
tests/install/check_package.sh --hardened "$deb"
echo "$KOLTRA_ROOT/$deb"

if [[ "${1:-}" == "--install" ]]; then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$KOLTRA_ROOT/$deb"
  koltra --version
fi
