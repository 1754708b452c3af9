#!/usr/bin/env bash
# Fails on an include that the rooms table of ARCHITECTURE.md does not allow.
#
# Each row of the table names a folder under src/ and, in its last column, the rooms
# it may use ("every room above" takes every room of the rows before it). A file of a
# room may include its own room's headers and those of the rooms it may use; Qt's
# headers only where the row names Qt. Inside the editor, only the main window's
# folder includes the main window, and only it and the document window include the
# document window: the dialogs and tools get what they share from shell/common.
#
#   scripts/check-layering.sh [ARCHITECTURE.md] [SRC_FOLDER]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
architecture="${1:-ARCHITECTURE.md}"
src="${2:-src}"

declare -A may_use
declare -A may_use_qt
rooms=()
while IFS= read -r line; do
  room=$(sed -E 's/^\| `src\/([a-z]+)\/`.*/\1/' <<<"$line")
  uses=$(awk -F'|' '{print $(NF-1)}' <<<"$line")
  allowed=" $room "
  if grep -q "every room above" <<<"$uses"; then
    allowed+="${rooms[*]} "
  fi
  for other in "${rooms[@]}"; do
    if grep -qw "$other" <<<"$uses"; then allowed+="$other "; fi
  done
  may_use[$room]="$allowed"
  if grep -q "Qt" <<<"$uses"; then may_use_qt[$room]=1; fi
  rooms+=("$room")
done < <(grep -E '^\| `src/[a-z]+/` \|' "$architecture")

if [[ ${#rooms[@]} -eq 0 ]]; then
  echo "check-layering: no rooms found in $architecture" >&2
  exit 1
fi

faults=0
declare -A strangers
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

include_pattern='^([^:]+):[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
while IFS= read -r hit; do
  [[ "$hit" =~ $include_pattern ]] || continue
  file="${BASH_REMATCH[1]}"
  bracket="${BASH_REMATCH[2]}"
  target="${BASH_REMATCH[3]}"
  relative="${file#"$src"/}"
  room="${relative%%/*}"
  if [[ -z "${may_use[$room]+set}" ]]; then
    [[ -n "${strangers[$room]+set}" ]] || fault "$src/$room" "folder '$room' is not a room of $architecture"
    strangers[$room]=1
    continue
  fi
  if [[ "$target" == */* ]]; then
    used="${target%%/*}"
    if [[ -n "${may_use[$used]+set}" && "${may_use[$room]}" != *" $used "* ]]; then
      fault "$file" "$room may not include $target"
    fi
    if [[ "$room" == shell && "$used" == shell ]]; then
      feature="${relative#shell/}"
      feature="${feature%%/*}"
      used_feature="${target#shell/}"
      used_feature="${used_feature%%/*}"
      if [[ "$used_feature" == main && "$feature" != main ]] ||
        [[ "$used_feature" == documentwindow && "$feature" != main && "$feature" != documentwindow ]]; then
        fault "$file" "shell/$feature may not include $target"
      fi
    fi
  elif [[ "$bracket" == "<" && "$target" == Q* && -z "${may_use_qt[$room]+set}" ]]; then
    fault "$file" "$room may not include Qt ($target)"
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$src" || true)

if [[ $faults -gt 0 ]]; then
  echo "check-layering: $faults place(s) where the rooms of $architecture are not kept" >&2
  exit 1
fi
echo "check-layering: every include keeps to the rooms of $architecture"
