#!/usr/bin/env bash
# Builds the suite and runs every test. Installs the Debian packages that
# building and testing need when they are missing.
#   ./test.sh             g++ unity build in build/, every test
#   ./test.sh --sanitize  clang build without unity in build-sanitize/, with
#                         AddressSanitizer and UndefinedBehaviorSanitizer
#                         (tools/sanitizers/), every test again
# BUILD_DIR names another build folder. CI runs both.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh

vadud_install_deps
if [[ ${1:-} == --sanitize ]]; then
  build=${BUILD_DIR:-build-sanitize}
  vadud_build_sanitized "$build"
  source tools/sanitizers/environment.sh
else
  build=${BUILD_DIR:-build}
  vadud_build "$build"
fi
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
