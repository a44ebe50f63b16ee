#!/usr/bin/env bash
# Runs each fuzz target (built by scripts/sanitizers.sh into build-asan) for
# the given time on its corpus and prints executions and findings.
# Usage: bench/fuzz.sh [seconds per target, default 60] [target...]
# Targets: rtf tabela configuracao indicebusca versao listaimagens pacote
# (all by default). Crashing inputs are kept in
# build-asan/fuzz-achados/<target>/.
set -uo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-60}"
shift || true
alvos=("$@")
[ ${#alvos[@]} -eq 0 ] && alvos=(rtf tabela configuracao indicebusca versao listaimagens pacote)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
falhas=0
printf '%-14s %12s %10s %8s\n' target executions exec/s crashes
for alvo in "${alvos[@]}"; do
  programa="build-asan/tests/fuzz/fuzz_$alvo"
  [ -x "$programa" ] || { echo "missing $programa: run scripts/sanitizers.sh first" >&2; exit 1; }
  novos="build-asan/fuzz-novos/$alvo"
  achados="build-asan/fuzz-achados/$alvo"
  mkdir -p "$novos" "$achados"
  log="$(mktemp)"
  # -fork keeps going past a finding, so that one run counts them all.
  "$programa" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$achados/" \
    "$novos" "tests/fuzz/corpus/$alvo" >"$log" 2>&1
  execucoes=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s+=$2} END {print s+0}')
  if [ "$execucoes" = "0" ]; then
    execucoes=$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 >/dev/null; grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#')
  fi
  achou=$(find "$achados" -type f | wc -l)
  printf '%-14s %12s %10s %8s\n' "$alvo" "${execucoes:-?}" "$(( ${execucoes:-0} / (segundos > 0 ? segundos : 1) ))" "$achou"
  [ "$achou" -gt 0 ] && falhas=1
  rm -f "$log"
done
exit $falhas
