#!/usr/bin/env bash
# Builds the Debian package of the catalogue (program, demo catalogue made
# for it, desktop entry, icon, command on PATH) and prints its file name.
# Uses the build folder given (./build by default), configuring it when
# missing. Usage: scripts/package.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build}")
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
cmake --build "$build" --target catalogo_demo >/dev/null
rm -f "$build"/pacote/*.deb
(cd "$build" && cpack -G DEB -B "$build/pacote" >/dev/null)
ls "$build"/pacote/*.deb
