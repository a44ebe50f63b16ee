#!/usr/bin/env bash
# The installable package: builds it, checks it with lintian, unpacks it into
# a temporary root as an administrator would install it (owned by root, not
# writable by users) and runs it there as two unprivileged users at the same
# time: the command-line lookup prints rows; the window starts, stays up and
# keeps its files in the user's data folder, none in the program folder.
# Needs root (to own the unpacked folder and to act as other users); skipped
# otherwise. Usage: tst_instalacao.sh <source folder> <build folder>
set -uo pipefail
fonte=$1
build=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root to run the package as other users"
  exit 77
fi

falhas=0
falha() { echo "FAIL: $*"; falhas=$((falhas + 1)); }
passo() { echo "-- $*"; }

deb=$("$fonte/scripts/package.sh" "$build" | tail -1)
[ -f "$deb" ] || { echo "FAIL: no package built"; exit 1; }
passo "package $deb ($(du -h "$deb" | cut -f1))"

passo "lintian"
if command -v lintian >/dev/null; then
  relatorio=$(lintian --tag-display-limit 0 "$deb" 2>&1)
  echo "$relatorio" | sed 's/^/   /'
  echo "$relatorio" | grep -q '^E: ' && falha "lintian reports errors"
else
  falha "lintian is not installed (scripts/install-deps.sh installs it)"
fi

passo "dependencies"
depende=$(dpkg-deb -f "$deb" Depends)
echo "   Depends: $depende"
for p in firebird3.0-server-core libfbclient2 libqt6widgets6 libarchive13; do
  echo "$depende" | grep -q "$p" || falha "Depends lacks $p"
done

raiz=$(mktemp -d /tmp/tst_instalacao.XXXXXX)
declare -A pid
encerra() {
  for p in "${pid[@]}"; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$raiz"
}
trap encerra EXIT
chmod 755 "$raiz"
dpkg-deb -x "$deb" "$raiz/sistema"
prog=$raiz/sistema/opt/telka-catalogo
passo "layout"
for f in Catalogo instalado.sis DB/TELKA.FDB DB/IMG.FDB; do
  [ -f "$prog/$f" ] || falha "missing /opt/telka-catalogo/$f"
done
[ "$(readlink "$raiz/sistema/usr/bin/telka-catalogo")" = /opt/telka-catalogo/Catalogo ] ||
  falha "/usr/bin/telka-catalogo does not lead to the program"
grep -q '^Exec=telka-catalogo$' "$raiz/sistema/usr/share/applications/telka-catalogo.desktop" ||
  falha "desktop entry does not start the command"
[ -f "$raiz/sistema/usr/share/icons/hicolor/scalable/apps/telka-catalogo.svg" ] || falha "no icon"
[ "$(stat -c %a "$prog/DB/TELKA.FDB")" = 666 ] || falha "the catalogue is not writable by its users"
[ "$(stat -c %U:%a "$prog")" = root:755 ] || falha "the program folder is writable by users"

# What installing does beyond unpacking: the package's own post-install
# step (the catalogue's group and the machine-wide lock folder).
dpkg-deb -e "$deb" "$raiz/controle"
sh "$raiz/controle/postinst" configure || falha "post-install step failed"
[ "$(stat -c %G:%a /var/lib/telka-catalogo/fblock)" = telka-catalogo:2770 ] ||
  falha "the shared lock folder has the wrong owner or permissions"

# Two users with their own homes, members of the catalogue's group as the
# administrator makes them; the data folder is the XDG default.
for u in telka-teste1 telka-teste2; do
  id "$u" >/dev/null 2>&1 || useradd --no-create-home --shell /usr/sbin/nologin "$u"
  usermod -a -G telka-catalogo "$u"
  mkdir -p "$raiz/home/$u"
  chown "$u" "$raiz/home/$u"
done
# Runs as the user in place of the calling (sub)shell, so that "como ... &"
# leaves the program's own process id in $!.
como() {
  local u=$1
  shift
  exec setpriv --reuid="$u" --regid="$u" --init-groups env -i HOME="$raiz/home/$u" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@"
}
antes=$(cd "$prog" && find . -printf '%p %s %T@\n' | grep -v '^./DB/' | sort)

passo "command-line lookup"
for u in telka-teste1 telka-teste2; do
  saida=$(como "$u" "$prog/Catalogo" --search "VALVULA" 2>"$raiz/erro-$u")
  codigo=$?
  linhas=$(printf '%s' "$saida" | grep -c .)
  echo "   $u: exit $codigo, $linhas rows; first: $(printf '%s\n' "$saida" | head -1)"
  [ "$codigo" -eq 0 ] && [ "$linhas" -gt 0 ] || falha "$u: --search gave no rows: $(cat "$raiz/erro-$u")"
done

passo "two windows at the same time"
for u in telka-teste1 telka-teste2; do
  como "$u" "$prog/Catalogo" >"$raiz/janela-$u.log" 2>&1 &
  pid[$u]=$!
done
sleep 20
for u in telka-teste1 telka-teste2; do
  if [ "$(readlink "/proc/${pid[$u]}/exe")" = "$prog/Catalogo" ]; then
    echo "   $u: window up"
  else
    falha "$u: the program ended: $(cat "$raiz/janela-$u.log")"
  fi
done
for u in telka-teste1 telka-teste2; do
  kill -TERM "${pid[$u]}" 2>/dev/null
done
for u in telka-teste1 telka-teste2; do
  for _ in $(seq 1 30); do kill -0 "${pid[$u]}" 2>/dev/null || break; sleep 1; done
  kill -0 "${pid[$u]}" 2>/dev/null && falha "$u: the program did not close on request"
  wait "${pid[$u]}" 2>/dev/null
done

passo "where the state went"
for u in telka-teste1 telka-teste2; do
  dados=$raiz/home/$u/.local/share/telka-catalogo
  echo "   $u: $(ls "$dados" 2>/dev/null | tr '\n' ' ')"
  for f in tHist.txt tFav.txt firebird.conf; do
    [ -f "$dados/$f" ] || falha "$u: $f is not in the user's data folder"
  done
  [ "$(stat -c %U "$dados/tHist.txt" 2>/dev/null)" = "$u" ] || falha "$u: history not owned by the user"
done
depois=$(cd "$prog" && find . -printf '%p %s %T@\n' | grep -v '^./DB/' | sort)
[ "$antes" = "$depois" ] || falha "the program folder changed: $(diff <(echo "$antes") <(echo "$depois"))"
[ -z "$(find "$prog/DB" -mindepth 1 -not -name '*.FDB')" ] || falha "files appeared in the DB folder"

if [ "$falhas" -ne 0 ]; then
  echo "$falhas check(s) failed"
  exit 1
fi
echo "package test passed"
