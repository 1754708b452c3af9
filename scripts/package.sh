#!/usr/bin/env bash
# Builds the Debian package of Koltra from a Release build (build-release/, the
# "release" preset) and prints its path. With --install it also installs the package
# through apt and runs the installed editor's --version.
#
#   scripts/package.sh [--install]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
koltra_install_packages

cd "$KOLTRA_ROOT"
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
(cd build-release && cpack -G DEB >/dev/null)
deb="$(ls -t build-release/koltra_*.deb | head -n 1)"
echo "$KOLTRA_ROOT/$deb"

if [[ "${1:-}" == "--install" ]]; then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$KOLTRA_ROOT/$deb"
  koltra --version
fi
