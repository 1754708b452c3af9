#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the readers of outside input (clang, ASan, UBSan, in
# build-fuzz/ or $KOLTRA_FUZZ_BUILD) and runs each one for SECONDS (60 by default),
# starting from the test fixtures, the seeds in fuzz/seeds and what earlier runs found.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]      e.g. scripts/fuzz.sh 3600 xml
#
# A crash, a leak, an input taking over 10 s or over 2 GB of memory fails the script;
# the input that did it is kept in the build folder's findings/. Reproduce it with
#   build-fuzz/fuzz/NAME_fuzzer build-fuzz/findings/NAME-crash-...
# KOLTRA_FUZZ_RUNS=N stops each harness after N inputs if that comes first;
# KOLTRA_JOBS limits the compile jobs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sanitizer-setup.sh"
shopt -s nullglob

seconds="${1:-60}"
shift || true
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  harnesses=(ktx xml defaults paste vbb_page layout bmp carpets)
fi
build="${KOLTRA_FUZZ_BUILD:-$KOLTRA_ROOT/build-fuzz}"

# The seeds of each harness: files and folders of valid (and some hostile) input.
seeds_of() {
  local root="$KOLTRA_ROOT"
  case "$1" in
    ktx) echo "$root"/tests/*/fixtures/*.ktx "$root"/resources/demo/*.KTX ;;
    xml) echo "$root"/resources/demo/*.XML "$root"/fuzz/seeds/xml/* ;;
    defaults) echo "$root"/tests/document/fixtures/defaults_*.txt "$root"/resources/tables/T_DEFAULTS.txt ;;
    carpets) echo "$root"/resources/demo/*.cdf "$root"/tests/carpets/fixtures/* ;;
    *) echo "$root"/fuzz/seeds/"$1"/* ;;
  esac
}

koltra_install_packages
koltra_configure_clang "$build" -DKOLTRA_BUILD_TESTS=OFF -DKOLTRA_BUILD_FUZZERS=ON
cmake --build "$build" --target koltra_fuzzers --parallel "$(koltra_jobs)"

# The readers that take a file name get theirs in memory when the machine allows.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi

mkdir -p "$build/findings" "$build/logs"
failed=()
for name in "${harnesses[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  read -r -a seeds <<<"$(seeds_of "$name")"
  cp -f "${seeds[@]}" "$corpus"/
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/findings/$name-")
  if [[ -n "${KOLTRA_FUZZ_RUNS:-}" ]]; then
    options+=(-runs="$KOLTRA_FUZZ_RUNS")
  fi
  if [[ -f "$KOLTRA_ROOT/fuzz/$name.dict" ]]; then
    options+=(-dict="$KOLTRA_ROOT/fuzz/$name.dict")
  fi
  log="$build/logs/$name.log"
  echo "== $name: ${seconds} s"
  if "$build/fuzz/${name}_fuzzer" "${options[@]}" "$corpus" >"$log" 2>&1; then
    grep -aE "^Done [0-9]+ runs" "$log" || true
  else
    tail -n 60 "$log"
    failed+=("$name")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/findings)"
  exit 1
fi
echo "Fuzzing found nothing in: ${harnesses[*]}"
