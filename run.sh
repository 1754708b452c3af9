#!/usr/bin/env bash
# Installs what is missing, builds Koltra and runs its main job on the bundled demo
# document: with a display the editor opens it; without one the document is
# recomputed and its schedule sheets are written to a PDF.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

koltra_install_packages
koltra_build

demo="$KOLTRA_ROOT/resources/demo/Demo.XML"
if [[ ! -f "$demo" ]]; then
  demo="$KOLTRA_ROOT/resources/demo/Demo.KTX"
fi
pdf="$KOLTRA_BUILD/Demo.pdf"

# With a display the editor opens the demo; without one its schedule sheets go to a PDF.
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$KOLTRA_BUILD/src/shell/koltra" "$demo"
fi
"$KOLTRA_BUILD/src/cli/koltra-cli" pdf "$demo" -o "$pdf"
echo "The schedule sheets of $(basename "$demo") are in $pdf"
