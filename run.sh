#!/usr/bin/env bash
# Builds the suite, makes a demo album in demo-album/ (once) and starts Vadud
# on it. Installs the Debian packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh

vadud_install_deps
build=${BUILD_DIR:-build}
vadud_build "$build"

album=${ALBUM_DIR:-demo-album}
if [[ ! -e "$album/vadud.mdb" ]]; then
  "$build/bin/vadud-demoalbum" "$album"
fi
# The programs take the folder they are started from as their album.
bin=$(cd "$build/bin" && pwd)
for program in vadud pruvex vadidiz umtaxo sonavox; do
  ln -sfn "$bin/$program" "$album/$program"
done
exec "$album/vadud" "$@"
