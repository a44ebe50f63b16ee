#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: all suites on the
# embedded engine, then the database suites again against a database server
# on 127.0.0.1. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-server
scripts/build.sh

status=0
(cd build && ctest --output-on-failure -j"$(nproc)") || status=1

scripts/fbserver.sh start
trap 'scripts/fbserver.sh stop' EXIT
(cd build && CATALOGO_TEST_SERVER=localhost ctest --output-on-failure -L db) || status=1

exit $status
