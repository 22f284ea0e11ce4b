#!/usr/bin/env bash
# Sets up (packages, build, bin/), creates an empty database on first run, starts the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display (DISPLAY is not set); the shop program needs a graphical session." >&2
    exit 1
fi

setup_all
DB="$BIN_DIR/data/销售统计.mdb"
if [ ! -e "$DB" ]; then
    "$BIN_DIR/ostrelo-newdb" "$DB"
fi
exec "$BIN_DIR/ostrelo-shop"
