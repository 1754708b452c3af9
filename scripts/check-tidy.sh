#!/usr/bin/env bash
# Runs clang-tidy's checks of .clang-tidy over every source file of src/, with the
# compile commands of a build (the build of ./test.sh by default). Fails on a finding.
#
#   scripts/check-tidy.sh [BUILD_FOLDER] [FILE_REGEX]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
KOLTRA_PACKAGES=(clang-tidy-14)
koltra_install_packages

cd "$KOLTRA_ROOT"
build="${1:-$KOLTRA_BUILD}"
files="${2:-$PWD/src/.*\.cpp$}"
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "check-tidy: $build/compile_commands.json is missing; build first (./test.sh)" >&2
  exit 1
fi
tidy_runner=$(command -v run-clang-tidy-14 || true)
if [[ -z "$tidy_runner" ]]; then
  echo "check-tidy: run-clang-tidy is missing (Debian package clang-tidy-14)" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$tidy_runner" -p "$build" -quiet -j "$(nproc)" "$files" >"$log" 2>&1 || status=$?
if [[ $status -ne 0 ]] || grep -qE '(warning|error): ' "$log"; then
  grep -E -A3 '(warning|error): ' "$log" | grep -v '^Suppressed\|warnings generated' >&2 || cat "$log" >&2
  echo "check-tidy: clang-tidy found faults (see above)" >&2
  exit 1
fi
echo "check-tidy: clang-tidy found nothing in src/"
