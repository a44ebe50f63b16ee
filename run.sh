#!/usr/bin/env bash
# Installs what is needed, builds, makes sure a demo catalogue lies beside
# the program, and starts the catalogue.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh

bin=build/bin
stamp="$bin/DB/.demo-catalogue"
if [ ! -f "$bin/DB/TELKA.FDB" ] || [ ! -f "$bin/DB/IMG.FDB" ] || [ ! -f "$stamp" ]; then
  echo "Generating the demo catalogue in $bin/DB ..."
  # --replace: a half-present pair, or the small test catalogue an older
  # build left there, gives way to the demo catalogue.
  "$bin/gerar_catalogo" --replace "$bin/DB"
  touch "$stamp"
fi
exec "$bin/Catalogo" "$@"
