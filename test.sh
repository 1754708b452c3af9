#!/usr/bin/env bash
# Installs what is missing, builds Koltra and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

koltra_install_packages
koltra_build
ctest --test-dir "$KOLTRA_BUILD" --output-on-failure --parallel "$(nproc)"
