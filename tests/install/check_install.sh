#!/usr/bin/env bash
# Installs the build into an empty prefix and checks what a user's system gets: both
# programs (they answer --version and read the installed demo; koltra-cli finds its full
# program for pdf and xlsx), the desktop entry (it validates, and claims the file types
# the programs read, no others), the icons, the file types, the manual pages (they name
# where the demo documents are, and every command of koltra-cli) and the bash
# completion. Then builds the Debian package from the same rules, checks it with lintian
# and runs the packaged command-line program.
#   check_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/koltra bin/koltra-cli libexec/koltra/koltra-cli-full
  share/applications/koltra.desktop
  share/mime/packages/koltra.xml
  share/icons/hicolor/scalable/apps/koltra.svg
  share/icons/hicolor/16x16/apps/koltra.png
  share/icons/hicolor/48x48/apps/koltra.png
  share/icons/hicolor/256x256/apps/koltra.png
  share/man/man1/koltra.1.gz share/man/man1/koltra-cli.1.gz
  share/koltra/demo/Demo.XML share/koltra/demo/Demo.KTX
  share/doc/koltra/LICENSE share/doc/koltra/README.md
  share/doc/koltra/copyright share/doc/koltra/changelog.gz
  share/bash-completion/completions/koltra-cli
)
for file in "${expected[@]}"; do
  [[ -s "$prefix/$file" ]] || { echo "missing after install: $file" >&2; exit 1; }
done

desktop="$prefix/share/applications/koltra.desktop"
desktop-file-validate "$desktop"
for page in koltra koltra-cli; do
  man -l "$prefix/share/man/man1/$page.1.gz" >/dev/null 2>&1 ||
    zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -Tutf8 >/dev/null
done

# The file types, compiled as a desktop compiles them: no complaints, and each kind of
# file the demo holds (and an XML file koltra-cli writes, found by its root element as
# a ".XML" name says nothing of the contents) gets a type the desktop entry claims
# exactly when the programs read such a file.
mime="$work/mime"
mkdir -p "$mime/mime/packages"
cp "$prefix/share/mime/packages/koltra.xml" "$mime/mime/packages/"
XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime" update-mime-database "$mime/mime" 2>"$work/mime.err"
if [[ -s "$work/mime.err" ]]; then
  echo "the file types do not compile:" >&2
  cat "$work/mime.err" >&2
  exit 1
fi
# The type shared-mime-info gives FILE: its XML root element's rule, else its name's glob.
type_of() {
  local file="$1" root name weight type pattern flags
  root="$(xmllint --xpath 'concat(namespace-uri(/*), " ", local-name(/*))' "$file" 2>/dev/null)" ||
    root=""
  if [[ -n "${root// /}" ]]; then
    type="$(awk -v root="$root" '$1 " " $2 == root { print $3 }' "$mime/mime/XMLnamespaces")"
    if [[ -n "$type" ]]; then
      echo "$type"
      return
    fi
  fi
  name="$(basename "$file")"
  while IFS=: read -r weight type pattern flags; do
    [[ "$weight" == \#* ]] && continue
    if [[ "$flags" == *cs* ]]; then
      [[ "$name" == $pattern ]] && { echo "$type"; return; }
    else
      shopt -s nocasematch
      if [[ "$name" == $pattern ]]; then
        shopt -u nocasematch
        echo "$type"
        return
      fi
      shopt -u nocasematch
    fi
  done <"$mime/mime/globs2"
  echo "application/octet-stream"
}
claimed="$(sed -n 's/^MimeType=//p' "$desktop")"
"$prefix/bin/koltra-cli" convert "$prefix/share/koltra/demo/Demo.KTX" "$work/Written.XML"
for file in "$prefix"/share/koltra/demo/* "$work/Written.XML"; do
  type="$(type_of "$file")"
  claims=no
  [[ ";$claimed" == *";$type;"* ]] && claims=yes
  reads=no
  "$prefix/bin/koltra-cli" dump "$file" --recompute none >/dev/null 2>&1 && reads=yes
  if [[ "$claims" != "$reads" ]]; then
    echo "$(basename "$file") ($type): the desktop entry claims it: $claims, koltra-cli reads it: $reads" >&2
    exit 1
  fi
done

# The manual page names the demo folder of this installation.
demo_folder_named() { zcat "$1" | grep -o '/[^ ]*/koltra/demo' | head -n 1; }
[[ "$(demo_folder_named "$prefix/share/man/man1/koltra.1.gz")" == "$prefix/share/koltra/demo" ]] || {
  echo "koltra.1 does not name $prefix/share/koltra/demo" >&2
  exit 1
}

# The manual page of koltra-cli describes every command its usage lists, with the
# command's long options.
manual="$(zcat "$prefix/share/man/man1/koltra-cli.1.gz" | groff -man -Tutf8 -rLL=200n 2>/dev/null | col -bx)"
while read -r program command rest; do
  [[ "$program" == koltra-cli && "$command" != -* ]] || continue
  grep -qE "^ +$command( |\$)" <<<"$manual" || {
    echo "koltra-cli.1 does not describe the command $command" >&2
    exit 1
  }
  for option in $(grep -oE -- '--[a-z-]+' <<<"$rest"); do
    grep -qE -- "(^|[ [])$option([] =]|\$)" <<<"$manual" || {
      echo "koltra-cli.1 does not describe $command's $option" >&2
      exit 1
    }
  done
done < <("$prefix/bin/koltra-cli" --help)

# Completion of the command-line program in bash, as a login shell loads it.
bash -c 'source /usr/share/bash-completion/bash_completion 2>/dev/null || true
         source "$1" && complete -p koltra-cli' _ "$prefix/share/bash-completion/completions/koltra-cli" >/dev/null

"$prefix/bin/koltra" --version | grep -q '^koltra [0-9]'
"$prefix/bin/koltra" --help | grep -q '^usage: koltra \[FILE\]'
# An option the editor does not know is refused with the usage, not opened as a file.
status=0
QT_QPA_PLATFORM=offscreen "$prefix/bin/koltra" --frobnicate 2>"$work/editor.err" || status=$?
[[ $status -eq 2 ]] && grep -q '^usage: koltra' "$work/editor.err"
"$prefix/bin/koltra-cli" --version | grep -q '^koltra-cli [0-9]'
"$prefix/bin/koltra-cli" dump "$prefix/share/koltra/demo/Demo.XML" --recompute none >/dev/null
# The commands of heavy libraries run in koltra-cli-full, which koltra-cli finds from its
# own folder in the installation.
runs_heavy_commands() {
  local cli="$1" demo="$2"
  XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$cli" pdf "$demo" --pages 1 -o "$work/demo.pdf"
  [[ "$(head -c 5 "$work/demo.pdf")" == %PDF- ]]
  XDG_CONFIG_HOME="$work/config" "$cli" xlsx "$demo" -o "$work/demo.xlsx"
  [[ -s "$work/demo.xlsx" ]]
  rm "$work/demo.pdf" "$work/demo.xlsx"
}
runs_heavy_commands "$prefix/bin/koltra-cli" "$prefix/share/koltra/demo/Demo.XML"

# The Debian package: built, its dependencies named, its program runs, its manual page
# names the package's own demo folder, its changelog is of its version, lintian accepts it.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
# (Whole outputs are read first: grep -q would close the pipe on dpkg-deb.)
depends="$(dpkg-deb --field "$deb" Depends)"
contents="$(dpkg-deb --contents "$deb")"
grep -q 'libqt6widgets6' <<<"$depends"
grep -q 'libzint' <<<"$depends"  # the barcodes of bar tags
grep -q 'libxlsxwriter' <<<"$depends"  # the workbook export
grep -q './usr/bin/koltra-cli' <<<"$contents"
grep -q './usr/libexec/koltra/koltra-cli-full' <<<"$contents"
grep -q './usr/share/applications/koltra.desktop' <<<"$contents"
dpkg-deb -x "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/koltra-cli" --version | grep -q '^koltra-cli [0-9]'
runs_heavy_commands "$work/unpacked/usr/bin/koltra-cli" "$work/unpacked/usr/share/koltra/demo/Demo.XML"
named="$(demo_folder_named "$work/unpacked/usr/share/man/man1/koltra.1.gz")"
[[ "$named" == /usr/share/koltra/demo && -s "$work/unpacked$named/Demo.XML" ]] || {
  echo "the package's koltra.1 names ${named:-no demo folder}, not its /usr/share/koltra/demo" >&2
  exit 1
}
zcat "$work/unpacked/usr/share/doc/koltra/changelog.gz" >"$work/changelog"
changelog_version="$(dpkg-parsechangelog -l "$work/changelog" -S Version)"
package_version="$(dpkg-deb --field "$deb" Version)"
[[ "$changelog_version" == "$package_version" ]] || {
  echo "the changelog's last entry is $changelog_version, the package $package_version" >&2
  exit 1
}
"$here/check_package.sh" "$deb"
echo "install and package: ok"
