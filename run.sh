#!/usr/bin/env bash
# Builds the suite, makes a demo album in demo-album/ (once) and starts one of
# its programs on it, Vadud unless another is named. Installs the Debian
# packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat <<'EOF'
usage: ./run.sh [--no-build] [vadud|pruvex|vadidiz|umtaxo|sonavox] [arguments]

Builds the suite, makes a demo album in demo-album/ once and starts a program
on it: vadud (search form and viewer, the default), pruvex (maintenance
checks), vadidiz (slide show of the demo's pictures), umtaxo (rename or delete
a file with its record) or sonavox (audio player, on the demo's sound files).
Arguments after the program's name go to the program.
  --no-build   start the existing build: install and build nothing
BUILD_DIR (default build) and ALBUM_DIR (default demo-album) name the folders.
EOF
}

build_first=1
if [[ ${1:-} == --no-build ]]; then
  build_first=0
  shift
fi
program=vadud
case ${1:-} in
  -h | --help) usage; exit 0 ;;
  vadud | pruvex | vadidiz | umtaxo | sonavox) program=$1; shift ;;
  -*) usage >&2; exit 2 ;;
esac

build=${BUILD_DIR:-build}
if ((build_first)); then
  source tools/install-deps.sh
  vadud_install_deps
  vadud_build "$build"
fi
bin=$(cd "$build/bin" && pwd)
[[ -x $bin/$program ]] || { echo "run.sh: $bin/$program is not built" >&2; exit 1; }

album=${ALBUM_DIR:-demo-album}
if [[ ! -e "$album/vadud.mdb" ]]; then
  "$bin/vadud-demoalbum" "$album"
fi
album=$(cd "$album" && pwd)
# The programs take the folder they are started from as their album (their
# settings, their files): each starts through a link to it in that folder.
for p in vadud pruvex vadidiz umtaxo; do
  ln -sfn "$bin/$p" "$album/$p"
done

case $program in
  vadidiz)
    # The pictures of the year folders, unless the arguments name others.
    if (($# == 0)); then
      shopt -s nullglob
      set -- "$album"/[0-9][0-9][0-9][0-9]/*.jpg
    fi
    exec "$album/vadidiz" "$@"
    ;;
  sonavox)
    # The audio player plays the files of its own folder: the demo's sound
    # folder (made for a demo album from before it had one).
    sounds=$album/Musik
    [[ -d $sounds ]] || "$bin/vadud-demoalbum" --sounds "$album" >/dev/null
    ln -sfn "$bin/sonavox" "$sounds/sonavox"
    exec "$sounds/sonavox" "$@"
    ;;
  *) exec "$album/$program" "$@" ;;
esac
