#!/usr/bin/env bash
# What the sanitizer and fuzzing scripts share: clang with its sanitizer and libFuzzer
# runtimes, the instrumentation flags, and the options every instrumented program runs
# with (any report stops the program with a failure). Sourced, never run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# libclang-rt-dev brings AddressSanitizer, UBSan and libFuzzer for Debian's clang;
# llvm brings llvm-symbolizer, which turns report addresses into file:line.
KOLTRA_PACKAGES+=(clang libclang-rt-dev llvm)

KOLTRA_SANITIZE_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# Clones in other folders (CI) share the compiler cache with the developer's checkout.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$KOLTRA_ROOT}"
export CCACHE_NOHASHDIR=true
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks inside system libraries only; a leak of ours is always a finding.
export LSAN_OPTIONS="suppressions=$KOLTRA_ROOT/scripts/lsan-system.supp:print_suppressions=0"

# koltra_configure_clang BUILD_DIR [cmake arguments...]: a clang build with ASan and
# UBSan at -O1 (fast enough to run, still exact in its reports), asserts on.
koltra_configure_clang() {
  local build="$1"
  shift
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
  CC=clang CXX=clang++ cmake -S "$KOLTRA_ROOT" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DCMAKE_CXX_FLAGS="$KOLTRA_SANITIZE_FLAGS" \
    -DKOLTRA_BUILD_BENCH=OFF "$@"
}

# How many compile jobs: all cores unless KOLTRA_JOBS says otherwise.
koltra_jobs() {
  echo "${KOLTRA_JOBS:-$(nproc)}"
}
