#!/usr/bin/env bash
# Sets up (packages, a build of the program and the database tool only, bin/), creates an
# empty database on first run, starts the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display (DISPLAY is not set); the shop program needs a graphical session." >&2
    exit 1
fi

if [ ! -x "$BIN_DIR/ostrelo-shop" ]; then
    echo "run.sh: building the shop program and its database tool into build/;" \
         "the first time this takes about a minute."
fi
setup_all ostrelo-shop ostrelo-newdb
DB="$BIN_DIR/data/销售统计.mdb"
if [ ! -e "$DB" ]; then
    "$BIN_DIR/ostrelo-newdb" "$DB"
fi
exec "$BIN_DIR/ostrelo-shop"
