#!/usr/bin/env bash
# Starts or stops the packaged database server for the tests that run
# against a server: it listens on 127.0.0.1 only, and SYSDBA's password is
# set to the one the catalogue uses.
set -euo pipefail
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
conf=/etc/firebird/3.0/firebird.conf
secdb=/var/lib/firebird/3.0/system/security3.fdb

wait_port() {
  for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}

case "${1:-}" in
  start)
    if ! grep -q '^RemoteBindAddress *= *127.0.0.1' "$conf"; then
      $SUDO sed -i -e '/^RemoteBindAddress/d' "$conf"
      echo 'RemoteBindAddress = 127.0.0.1' | $SUDO tee -a "$conf" >/dev/null
    fi
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    # With the server stopped the security database opens embedded.
    echo "ALTER USER SYSDBA PASSWORD 'quartzpin'; COMMIT;" |
      $SUDO isql-fb -q -user SYSDBA "$secdb" >/dev/null
    $SUDO /etc/init.d/firebird3.0 start >/dev/null
    wait_port || { echo "database server did not start" >&2; exit 1; }
    ;;
  stop)
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
