#!/usr/bin/env bash
# Installs the Debian packages Koltra needs (only those missing), then configures
# and builds the project into build/. Sourced by run.sh and test.sh.
set -euo pipefail

KOLTRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KOLTRA_BUILD="${KOLTRA_BUILD:-$KOLTRA_ROOT/build}"
# Clones in other folders (CI) share the compiler cache with the developer's checkout.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$KOLTRA_ROOT}"
export CCACHE_NOHASHDIR=true

KOLTRA_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libpugixml-dev
  qt6-base-dev qt6-translations-l10n fonts-liberation2 poppler-utils
  desktop-file-utils dpkg-dev man-db
  libzint-dev zbar-tools
  libxlsxwriter-dev libcli11-dev libxml2-utils expat lintian bash-completion unzip
)

# The tests read exported IFC files back with web-ifc under Node: its package, pinned in
# tests/ifc/reader/package-lock.json, is installed once, and only where Node and npm are.
koltra_install_ifc_reader() {
  local reader="$KOLTRA_ROOT/tests/ifc/reader"
  if [[ -d $reader/node_modules/web-ifc ]] || ! command -v node >/dev/null ||
    ! command -v npm >/dev/null; then
    return 0
  fi
  echo "Installing the IFC reader of the tests (npm ci in tests/ifc/reader)"
  (cd "$reader" && npm ci --no-audit --no-fund --loglevel=error)
}

koltra_install_packages() {
  koltra_install_ifc_reader
  local missing=()
  local package
  for package in "${KOLTRA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

# Developers and CI hold the code to no warnings at all; a user's own build does not.
koltra_build() {
  cmake -S "$KOLTRA_ROOT" -B "$KOLTRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOLTRA_WARNINGS_AS_ERRORS=ON -DKOLTRA_BUILD_BENCH=ON
  cmake --build "$KOLTRA_BUILD" --parallel "$(nproc)"
}
