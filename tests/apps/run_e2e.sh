#!/usr/bin/env bash
# End to end: ./run.sh <program> starts each of the five programs on the demo
# album, on an X server of the test's own with a window manager: each shows
# its main window, found by its title (the audio player's is the title it
# plays, so it found the demo's sound files; the slide show's is the empty
# title of a picture window filling the screen, so it got the demo's
# pictures). Pruvex and Umtaxo
# name a message box (a missing album) as they name their window: theirs must
# be the size of a main window. run.sh starts the existing build (--no-build)
# on a demo album in a folder of the test's own, so that the test builds
# nothing and leaves the source tree's demo-album/ alone.
#
#   run_e2e.sh <build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
bin=$build/bin
source_dir=$(cd "$2" && pwd)
source "$(dirname "$0")/../support/e2e/xsitzung.sh"

x_starten
album=$work/album

starten() { run_starten "$1" "$source_dir" "$album" 300; }
beenden() { run_beenden; }

# The width and height of the window $1.
groesse() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  echo "$WIDTH $HEIGHT"
}
# Whether the window $1 is at least $2 by $3 pixels.
mindestens() {
  local w h
  read -r w h < <(groesse "$1")
  ((w >= $2 && h >= $3))
}

# Vadud first: run.sh makes the demo album on its first start.
starten vadud
wait_for "Vadud's search form" fenster --name '^WENDRIK Lumivo - Formulieren Sie die Such-Kriterien$'
[[ -e $album/vadud.mdb && -d $album/Musik ]] || fail "run.sh made no demo album in ALBUM_DIR"
beenden

for program in pruvex umtaxo; do
  title=${program^}
  starten "$program"
  wait_for "the window $title" fenster --name "^$title\$"
  id=$(fenster --name "^$title\$" | head -n1)
  # The window manager may still be placing the window: its size settles.
  wait_for "the size of a main window for $title" mindestens "$id" 600 400
  beenden
done

# The slide show shows the first picture filling the screen, in a window
# without title; without pictures it shows only its drop window.
starten vadidiz
# The program is the one process that the timeout around run.sh started (the
# window manager has a nameless window filling the screen of its own).
bildschirmfuellend() {
  local id schirm programm
  schirm=$(xdotool getdisplaygeometry)
  programm=$(pgrep -P "$lauf") || return 1
  for id in $(fenster --pid "$programm" --name '^$'); do
    [[ $(groesse "$id") == "$schirm" ]] && return 0
  done
  return 1
}
wait_for "the slide show's picture window filling the screen" bildschirmfuellend
beenden

# The audio player names its window after the title it plays: one of the
# demo's sound files.
starten sonavox
wait_for "the audio player playing a demo sound" fenster --name '^(Dreiklang|Tonleiter|Glocke)\.wav$'
beenden

echo "every program started on the demo album"
