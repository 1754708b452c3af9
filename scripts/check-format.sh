#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what the repository's .clang-format
# makes of it, and names those files. With --fix, formats them in place instead.
#
#   scripts/check-format.sh [--fix]
#
# The formatter's version is pinned: another version formats some lines differently.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
KOLTRA_PACKAGES=(clang-format-14)
koltra_install_packages

cd "$KOLTRA_ROOT"
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
                                     'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format-14 -i "${files[@]}"
  exit 0
fi

unformatted=()
for file in "${files[@]}"; do
  if ! clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if ((${#unformatted[@]} > 0)); then
  echo "Not formatted by .clang-format (run scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
