#!/usr/bin/env bash
# Many copies of the program starting at once against the database server,
# as a company installation does after a catalogue update: no search index
# anywhere, every copy asks the command-line lookup for one text. Prints one
# copy alone against all of them together: the time until the last copy has
# answered and the server's CPU time, with their ratios.
#
#   bench/copias_servidor.sh <folder with TELKA.FDB> [copies, default 20] [text, default 8036]
#
# Needs the program built (build/bin/Catalogo) and the server running
# (scripts/fbserver.sh start). Everything it makes is under a temporary
# folder, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
origem="$(cd "${1:?usage: bench/copias_servidor.sh <catalogue folder> [copies] [text]}" && pwd)"
copias="${2:-20}"
texto="${3:-8036}"
programa="$PWD/build/bin/Catalogo"
[ -x "$programa" ] || { echo "build/bin/Catalogo is missing: scripts/build.sh" >&2; exit 1; }
servidor="$(pgrep -x firebird | head -1 || true)"
[ -n "$servidor" ] || { echo "no database server running: scripts/fbserver.sh start" >&2; exit 1; }

base="$(mktemp -d /tmp/copias_servidor.XXXXXX)"
trap 'rm -rf "$base"' EXIT
chmod 755 "$base"
mkdir -p "$base/db"
cp "$origem/TELKA.FDB" "$base/db/TELKA.FDB"
[ -f "$origem/IMG.FDB" ] && cp "$origem/IMG.FDB" "$base/db/IMG.FDB"
chmod 755 "$base/db"
chmod 666 "$base/db/"*.FDB

# CPU time (user + system) of the server process, in clock ticks.
cpu_servidor() { awk '{print $14 + $15}' "/proc/$servidor/stat"; }
tique=$(getconf CLK_TCK)

# A program folder whose conf.sis names the catalogue on the server and a
# shared folder ($2) for the index everyone can read.
prepara_copia() {
  mkdir -p "$1"
  cp "$programa" "$1/Catalogo"
  printf '127.0.0.1:%s\r\n%s\r\n%s\r\n' "$base/db/TELKA.FDB" "$2/TELKA.FDB" "$1/Catalogo.exe" > "$1/conf.sis"
}

# Runs n copies at once in folders <name>/p<i> sharing the folder rede_<name>;
# prints the seconds until the last one answered and the server's CPU
# seconds. Each copy's rows go to its saida.txt.
executa() {
  local n=$1 pasta="$base/$2" rede="$base/rede_$2" antes depois inicio fim falhas=0 pids=()
  mkdir -p "$rede"
  chmod 777 "$rede"
  for i in $(seq 1 "$n"); do prepara_copia "$pasta/p$i" "$rede"; done
  antes=$(cpu_servidor)
  inicio=$(date +%s.%N)
  for i in $(seq 1 "$n"); do
    (cd "$pasta/p$i" && ./Catalogo --search "$texto" > saida.txt 2> erro.txt) &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || falhas=$((falhas + 1)); done
  fim=$(date +%s.%N)
  depois=$(cpu_servidor)
  [ "$falhas" -eq 0 ] || { echo "$falhas copies failed:" >&2; cat "$pasta"/p*/erro.txt >&2; exit 1; }
  echo "$(echo "$fim - $inicio" | bc -l) $(echo "($depois - $antes) / $tique" | bc -l)"
}

read -r t1 c1 < <(executa 1 so) || true
[ -n "${t1:-}" ] || exit 1
referencia="$base/so/p1/saida.txt"
read -r tn cn < <(executa "$copias" todas) || true
[ -n "${tn:-}" ] || exit 1
for f in "$base"/todas/p*/saida.txt; do
  cmp -s "$f" "$referencia" || { echo "rows differ: $f" >&2; exit 1; }
done

printf 'catalogue %s, text "%s", %s rows each\n' "$origem" "$texto" "$(grep -c . "$referencia")"
printf 'one copy alone:  %6.1f s until it answered, server CPU %6.2f s\n' "$t1" "$c1"
printf '%2d copies:       %6.1f s until the last answered, server CPU %6.2f s\n' "$copias" "$tn" "$cn"
printf 'ratios: time %.2f, server CPU %.2f\n' "$(echo "$tn / $t1" | bc -l)" "$(echo "$cn / $c1" | bc -l)"
