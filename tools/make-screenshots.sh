#!/usr/bin/env bash
# Remakes the pictures of README.md in docs/: starts each program through
# `./run.sh --no-build` on a fresh demo album, on an X server of its own with
# a window manager, and takes a screenshot of its window. Builds nothing: run
# it after a build (./run.sh, ./test.sh or cmake --build).
#
#   tools/make-screenshots.sh [build folder]   (default $BUILD_DIR or build)
#
# Needs Xvfb, openbox, xdotool and ImageMagick's import (tools/install-deps.sh
# lists them).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${BUILD_DIR:-$root/build}}" && pwd)
bin=$build/bin
docs=$root/docs
command -v import >/dev/null || { echo "import (ImageMagick) is not installed"; exit 1; }
# The X session of the end-to-end tests: the server, the window manager,
# the waits and the search for windows.
source "$root/tests/support/e2e/xsitzung.sh"

x_starten
mkdir -p "$docs"
# A folder named as run.sh names it: the programs show the album's path.
album=$work/demo-album

starten() { run_starten "$1" "$root" "$album" 600; }
beenden() { run_beenden; }

# The first window of the title $1 (a regular expression), once it is there.
fenster_von() {
  wait_for "the window $1" fenster --name "$1" >&2
  fenster --name "$1" | head -n1
}

# A screenshot of the window $1 with the window manager's frame into
# docs/$2.png; further arguments go to import (a smaller size). Without the
# file's dates and comments the picture changes only with the window.
aufnehmen() {
  local id=$1 name=$2
  shift 2
  schritt "screenshot $name"
  timeout 60 import -window "$id" -frame "$@" -strip -define png:exclude-chunks=date,time \
    "png:$docs/$name.png"
  echo "$name.png: $(stat -c %s "$docs/$name.png") bytes"
}

# Whether the screen shows a picture at x y: not the black around it.
kein_schwarz() { [[ $(farbe "$1" "$2") != 000000 ]]; }

read -r breite hoehe < <(xdotool getdisplaygeometry)

# The window of the running program that fills the screen, named as the
# regular expression $1 says.
vollbild() {
  local id programm
  programm=$(pgrep -P "$lauf") || return 1
  for id in $(fenster --pid "$programm" --name "$1"); do
    [[ $(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p') == "${breite}x$hoehe" ]] &&
      { echo "$id"; return 0; }
  done
  return 1
}

# Vadud: the search form, then the viewer on the first picture of the whole
# album (Alt+V, "Vadud finden"), filling the screen: shown at half its size.
starten vadud
suche=$(fenster_von '^WENDRIK Lumivo - Formulieren Sie die Such-Kriterien$')
xdotool windowmove --sync "$suche" 40 40
aufnehmen "$suche" vadud-search
tasten "$suche" alt+v
wait_for "the viewer" vollbild ''
wait_for "the viewer's picture" kein_schwarz $((breite / 2)) $((hoehe / 2 - 250))
aufnehmen root vadud-viewer -resize 50%
beenden

starten pruvex
aufnehmen "$(fenster_von '^Pruvex$')" pruvex
beenden

# The slide show of the demo's pictures fills the screen as the viewer does:
# on its second picture (F3), with its key help (a right click).
starten vadidiz
wait_for "the slide show's picture window" vollbild '^$'
wait_for "the slide show's picture" kein_schwarz $((breite / 2)) $((hoehe / 2 - 250))
anfang=$(farbe $((breite / 2)) $((hoehe / 2 - 250)))
tasten "$(vollbild '^$')" F3
weiter() { [[ $(farbe $((breite / 2)) $((hoehe / 2 - 250))) != "$anfang" ]]; }
wait_for "the second picture" weiter
xdotool mousemove --sync $((breite / 2)) $((hoehe / 2)) click 3
fenster_von '^Hilfe zu den Bedien-Tasten$' >/dev/null
aufnehmen root vadidiz -resize 50%
beenden

# Umtaxo opens maximized, mostly empty on a large screen: a double click on
# its title bar (the window manager's) gives it back its own size first.
starten umtaxo
umtaxo=$(fenster_von '^Umtaxo$')
nicht_maximiert() {
  local w
  w=$(xdotool getwindowgeometry "$umtaxo" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  ((w < breite))
}
xdotool mousemove --sync $((breite / 2)) 5 click --repeat 2 --delay 100 1
wait_for "Umtaxo's own size" nicht_maximiert
xdotool windowsize --sync "$umtaxo" 1120 480
aufnehmen "$umtaxo" umtaxo
beenden

starten sonavox
aufnehmen "$(fenster_von '^(Dreiklang|Tonleiter|Glocke)\.wav$')" sonavox
beenden
