#!/usr/bin/env bash
# Installs what is missing, builds Koltra and runs its main job on the bundled demo
# document: the document is recomputed and its schedule sheets are written to a PDF.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

koltra_install_packages
koltra_build

demo="$KOLTRA_ROOT/resources/demo/Demo.XML"
if [[ ! -f "$demo" ]]; then
  demo="$KOLTRA_ROOT/resources/demo/Demo.KTX"
fi
pdf="$KOLTRA_BUILD/Demo.pdf"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "The editor window is not built yet: writing the demo's schedule sheets to PDF instead."
fi
"$KOLTRA_BUILD/src/cli/koltra-cli" pdf "$demo" -o "$pdf"
echo "The schedule sheets of $(basename "$demo") are in $pdf"
