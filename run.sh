#!/usr/bin/env bash
# Installs what is needed, builds, makes sure a demo catalogue lies beside
# the program, and starts the catalogue.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh

bin=build/bin
if [ ! -f "$bin/DB/TELKA.FDB" ] || [ ! -f "$bin/DB/IMG.FDB" ]; then
  echo "Building the demo catalogue in $bin/DB ..."
  build/tests/support/make_fixture "$bin/DB"
fi
exec "$bin/Catalogo" "$@"
