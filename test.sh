#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: all suites on the
# embedded engine, then the database suites again against a database server
# on 127.0.0.1, then the sanitizer stage (every suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each
# fuzz target; scripts/sanitizers.sh, also on its own). Exits non-zero when
# any test fails. CATALOGO_SANITIZADORES=0 leaves the sanitizer stage out.
set -euo pipefail
cd "$(dirname "$0")"
sanitizadores="${CATALOGO_SANITIZADORES:-1}"
if [ "$sanitizadores" = "1" ]; then
  scripts/install-deps.sh --with-server --with-sanitizers
else
  scripts/install-deps.sh --with-server
fi
scripts/build.sh

status=0
(cd build && ctest --output-on-failure -j"$(nproc)") || status=1

scripts/fbserver.sh start
trap 'scripts/fbserver.sh stop' EXIT
(cd build && CATALOGO_TEST_SERVER=localhost ctest --output-on-failure -L db) || status=1
scripts/fbserver.sh stop || true
trap - EXIT

if [ "$sanitizadores" = "1" ]; then
  scripts/sanitizers.sh || status=1
fi

exit $status
