#!/usr/bin/env bash
# Sets up (packages, build, bin/) and runs every test headless through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"

setup_all
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
exec ctest --output-on-failure -j"$(nproc)"
