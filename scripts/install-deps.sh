#!/usr/bin/env bash
# Installs the Debian packages the catalogue needs to build, run and test,
# when any is missing. Runs as root, or through sudo when available.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6
  firebird-dev firebird3.0-server-core firebird3.0-utils
  libarchive-dev libisal-dev
  xvfb xauth fonts-dejavu-core
  poppler-utils
  # The Debian package (scripts/package.sh) and its test.
  dpkg-dev file lintian
)
for option in "$@"; do
  case "$option" in
    --with-server) packages+=(firebird3.0-server) ;;
    # The sanitizer build and the fuzz targets: clang with its runtime
    # libraries (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer).
    --with-sanitizers) packages+=(clang libclang-rt-14-dev) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The server package must not ask for a password; the test script sets it.
echo "firebird3.0-server shared/firebird/enabled boolean true" | $SUDO debconf-set-selections
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
