#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: missing Debian packages, build into build/ (run.sh the
# program and the database tool, test.sh everything), install those two into bin/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"
BIN_DIR="$ROOT/bin"

# locales: the de_DE source that the tests compile into a decimal-comma locale of their own.
PACKAGES=(g++ cmake make pkg-config libgtest-dev qt6-base-dev libgl-dev libsqlitecpp-dev
          libsqlite3-dev fonts-arphic-uming fonts-arphic-ukai qt6-translations-l10n locales)

install_missing_packages() {
    local missing=()
    for pkg in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# Builds the given targets (all of them when none is given) into build/, then installs the
# program and the database tool into bin/. Only those two have install rules, so the install
# needs no other target built.
build_and_install() {
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_INSTALL_PREFIX="$ROOT" >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
    cmake --install "$BUILD_DIR" --prefix "$ROOT" >/dev/null
}

setup_all() {
    install_missing_packages
    build_and_install "$@"
}
