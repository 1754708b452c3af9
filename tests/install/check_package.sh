#!/usr/bin/env bash
# Checks a Debian package of Koltra with lintian: no error and no warning. With
# --hardened (the package scripts/package.sh builds for users) its programs must also
# carry Debian's hardening: fortified functions and relocations bound at start-up.
# Without lintian the check is skipped with a note.
#   check_package.sh [--hardened] PACKAGE.deb
set -euo pipefail
hardened=no
if [[ "${1:-}" == "--hardened" ]]; then
  hardened=yes
  shift
fi
deb="$1"

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: the package is not checked with it" >&2
  exit 0
fi
status=0
# (lintian notes on standard error that it runs as root; the tags go to standard output.)
tags="$(lintian --fail-on error,warning --display-info "$deb" 2>/dev/null)" || status=$?
if [[ $status -ne 0 ]]; then
  echo "lintian finds errors or warnings in $(basename "$deb"):" >&2
  echo "$tags" >&2
  exit 1
fi
if [[ "$hardened" == yes ]] && grep 'hardening-no-' <<<"$tags" >&2; then
  echo "the programs of $(basename "$deb") are built without Debian's hardening" >&2
  exit 1
fi
exit 0
