#!/usr/bin/env bash
# Installs what is missing, builds Koltra and shows the bundled demo document.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

koltra_install_packages
koltra_build
"$KOLTRA_BUILD/src/cli/koltra-cli" dump "$KOLTRA_ROOT/resources/demo/Demo.KTX" --recompute none
