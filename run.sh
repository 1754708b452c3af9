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
# The editor works on a copy in the build folder, so that its lock file and what the user
# saves stay out of the bundled resources; a copy the user has changed is kept.
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  mkdir -p "$KOLTRA_BUILD/demo"
  cp -n "$KOLTRA_ROOT"/resources/demo/* "$KOLTRA_BUILD/demo/"
  exec "$KOLTRA_BUILD/src/shell/koltra" "$KOLTRA_BUILD/demo/$(basename "$demo")"
fi
"$KOLTRA_BUILD/src/cli/koltra-cli" pdf "$demo" -o "$pdf"
echo "The schedule sheets of $(basename "$demo") are in $pdf"
