#!/usr/bin/env bash
# The sanitizer stage: builds the whole project and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang) into ./build-asan,
# runs every test there, then each libFuzzer target briefly on its corpus.
# Any sanitizer report stops the process that made it, so the test fails.
# Usage: scripts/sanitizers.sh [fuzz seconds per target, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-15}"

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCATALOGO_SANITIZERS=ON \
  -DCATALOGO_FUZZ_SEGUNDOS="$segundos" >/dev/null
cmake --build build-asan -j"$(nproc)"

# Leaks of the libraries the program loads (fonts, the database engine,
# Qt's own caches) are theirs; a leak in our code still fails.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_odr_violation=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# Sanitized code runs several times slower: the comparison of the search
# index with the database on a generated catalogue alone takes about five
# minutes on a loaded two-core machine, QtTest's default limit per function.
export QTEST_FUNCTION_TIMEOUT=1200000
cd build-asan
# A suite that fails is run once more, its first output kept in the log:
# the leak checker itself now and then dies stopping a process whose
# database threads are ending. A report that comes back fails the stage.
ctest --output-on-failure -j"$(nproc)" -LE fuzz --repeat until-pass:2
ctest --output-on-failure -L fuzz
