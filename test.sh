#!/usr/bin/env bash
# Builds the suite and runs every test. Installs the Debian packages that
# building and testing need when they are missing.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh

vadud_install_deps
build=${BUILD_DIR:-build}
vadud_build "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
