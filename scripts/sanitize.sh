#!/usr/bin/env bash
# Builds every test program with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/, or $KOLTRA_SANITIZE_BUILD) and runs the whole test suite there.
# Any memory error, undefined behaviour or leak fails the test that met it, and so this
# script. KOLTRA_JOBS limits the compile jobs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sanitizer-setup.sh"

build="${KOLTRA_SANITIZE_BUILD:-$KOLTRA_ROOT/build-sanitize}"
koltra_install_packages
koltra_configure_clang "$build" -DKOLTRA_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(koltra_jobs)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
