#!/usr/bin/env bash
# Kill and race runs on real processes, for the figures of the fault tests:
# the favourites list and lang.sis killed (SIGKILL) at random moments of a
# run of saves, and two copies adding favourites at once with every save
# slowed under the lock. Prints runs, failures and rows lost.
# Usage: bench/faltas.sh [kill runs per file kind, default 30] [two-copy runs, default 5] [rows per copy, default 300]
set -uo pipefail
cd "$(dirname "$0")/.."
mortes="${1:-30}"
corridas="${2:-5}"
linhas="${3:-300}"
programa="build/tests/faltas/faltas_lista"
[ -x "$programa" ] || { echo "missing $programa: build first" >&2; exit 1; }
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
lista="$pasta/tFav.txt"

# The list: a prefix of the rows added must survive every kill, the file
# must never need repairing, and the next copy must save at once.
falhas=0
anterior=0
chave=1000
for ((i = 0; i < mortes; i++)); do
  "$programa" "$lista" adiciona 300 "$chave" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$((RANDOM % 9 + 1))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  agora=$(timeout 20 "$programa" "$lista" abre conta 2>/dev/null | tail -1)
  if [ -e "$lista.bad" ] || [ -z "$agora" ] || [ "$agora" -lt "$anterior" ] ||
     ls "$pasta" | grep -qE '^tFav\.txt\.[A-Za-z0-9]{6}$'; then
    falhas=$((falhas + 1))
  fi
  anterior="${agora:-0}"
  chave=$((chave + 1000))
done
echo "tFav.txt: $mortes kill runs, $falhas failed ($anterior rows at the end)"

# lang.sis: always one whole value or the other.
falhas=0
passos=()
for ((k = 0; k < 300; k++)); do passos+=(lang _ESP lang _ING); done
for ((i = 0; i < mortes; i++)); do
  "$programa" "$lista" "${passos[@]}" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$((RANDOM % 9 + 1))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  conteudo="$(od -An -c "$pasta/lang.sis" 2>/dev/null | tr -d ' \n')"
  case "$conteudo" in
    _ESP\\r\\n | _ING\\r\\n) ;;
    *) falhas=$((falhas + 1)) ;;
  esac
done
echo "lang.sis: $mortes kill runs, $falhas failed"

# Two copies adding at once, each save holding the lock a while.
perdidas=0
falhas=0
for ((i = 0; i < corridas; i++)); do
  rm -f "$lista"*
  CATALOGO_TESTE_PAUSA_EM=travado:20 "$programa" "$lista" adiciona "$linhas" 100000 >/dev/null 2>&1 &
  a=$!
  CATALOGO_TESTE_PAUSA_EM=travado:20 "$programa" "$lista" adiciona "$linhas" 500000 >/dev/null 2>&1 &
  b=$!
  wait "$a"; ra=$?
  wait "$b"; rb=$?
  total=$("$programa" "$lista" conta 2>/dev/null | tail -1)
  faltam=$((2 * linhas - ${total:-0}))
  [ "$faltam" -ne 0 ] || [ "$ra" -ne 0 ] || [ "$rb" -ne 0 ] && falhas=$((falhas + 1))
  perdidas=$((perdidas + faltam))
done
echo "two copies x $linhas favourites: $corridas runs, $falhas failed, $perdidas rows lost"
