#!/usr/bin/env bash
# Installs the build into an empty prefix and checks what a user's system gets: both
# programs (they answer --version and read the installed demo), the desktop entry (it
# validates), the icons, the file types and the manual pages. Then builds the Debian
# package from the same rules and runs the packaged command-line program.
#   check_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/koltra bin/koltra-cli
  share/applications/koltra.desktop
  share/mime/packages/koltra.xml
  share/icons/hicolor/scalable/apps/koltra.svg
  share/icons/hicolor/16x16/apps/koltra.png
  share/icons/hicolor/48x48/apps/koltra.png
  share/icons/hicolor/256x256/apps/koltra.png
  share/man/man1/koltra.1 share/man/man1/koltra-cli.1
  share/koltra/demo/Demo.XML share/koltra/demo/Demo.KTX
  share/doc/koltra/LICENSE share/doc/koltra/README.md
)
for file in "${expected[@]}"; do
  [[ -s "$prefix/$file" ]] || { echo "missing after install: $file" >&2; exit 1; }
done

desktop-file-validate "$prefix/share/applications/koltra.desktop"
grep -q 'glob pattern="\*.ktx"' "$prefix/share/mime/packages/koltra.xml"
man -l "$prefix/share/man/man1/koltra-cli.1" >/dev/null 2>&1 || groff -man -Tutf8 "$prefix/share/man/man1/koltra-cli.1" >/dev/null

"$prefix/bin/koltra" --version | grep -q '^koltra [0-9]'
"$prefix/bin/koltra" --help | grep -q '^usage: koltra \[FILE\]'
# An option the editor does not know is refused with the usage, not opened as a file.
status=0
QT_QPA_PLATFORM=offscreen "$prefix/bin/koltra" --frobnicate 2>"$work/editor.err" || status=$?
[[ $status -eq 2 ]] && grep -q '^usage: koltra' "$work/editor.err"
"$prefix/bin/koltra-cli" --version | grep -q '^koltra-cli [0-9]'
"$prefix/bin/koltra-cli" dump "$prefix/share/koltra/demo/Demo.XML" --recompute none >/dev/null

# The Debian package: built, its dependencies named, its program runs.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
# (Whole outputs are read first: grep -q would close the pipe on dpkg-deb.)
depends="$(dpkg-deb --field "$deb" Depends)"
contents="$(dpkg-deb --contents "$deb")"
grep -q 'libqt6widgets6' <<<"$depends"
grep -q 'libzint' <<<"$depends"  # the barcodes of bar tags
grep -q './usr/bin/koltra-cli' <<<"$contents"
grep -q './usr/share/applications/koltra.desktop' <<<"$contents"
dpkg-deb -x "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/koltra-cli" --version | grep -q '^koltra-cli [0-9]'
echo "install and package: ok"
