#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quv needs.
# Idempotent and non-interactive; prints nothing when all is already there.
# With --web-engine, also the real web engine that draws pages in the window
# (scripts/run in a window builds with it; no test needs it).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache mold git python3 clang-format
  # llvm-16: the symbolizer that names the lines of the sanitizers' reports
  clang-16 libclang-rt-16-dev llvm-16
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlcipher-dev sqlcipher sqlite3
  zlib1g-dev libzbar-dev libopencore-amrnb-dev libopencore-amrwb-dev
  libcurl4-openssl-dev libssl-dev openssl
  libicu-dev nlohmann-json3-dev libcpp-httplib-dev
  libcairo2-dev libpango1.0-dev fonts-wqy-microhei
  libjpeg-dev libpng-dev libexif-dev libgif-dev libsdl2-dev libqrencode-dev
  xvfb xauth
)
if [ "${1:-}" = "--web-engine" ]; then
  packages+=(libwebkit2gtk-4.1-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
