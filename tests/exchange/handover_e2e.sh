#!/usr/bin/env bash
# End to end: two running copies of vadud, each started from its own demo
# album in window mode, on an X server of the test's own with a window
# manager. The exporter hands its marked records over: xdotool drags the path
# of its export database from its export window into the importer's import
# window, and the importer's album then holds the records and their files
# (read with sqlite3).
#
#   handover_e2e.sh <bin folder>     (VADUD_SHOTS=<folder> keeps screenshots)
set -euo pipefail

bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/e2e/xsitzung.sh"

# Whether a command succeeds within a second.
wait_briefly() {
  local i
  for ((i = 0; i < 10; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

x_starten

# Two albums of the same pictures: the importer lacks the year 2005, which
# the exporter has marked.
"$bin/vadud-demoalbum" "$work/eins" >/dev/null
"$bin/vadud-demoalbum" "$work/zwei" >/dev/null
sq "$work/eins/vadud.mdb" "DELETE FROM Vadud WHERE Jahr = 2005"
rm -r "$work/eins/2005"
sq "$work/zwei/vadud.mdb" "UPDATE Vadud SET Merker = -1 WHERE Jahr = 2005"
vorher=$(sq "$work/eins/vadud.mdb" "SELECT count(*) FROM Vadud")
[[ $vorher == 32 ]] || fail "the importer starts with $vorher records"

suchform_weg() { ! fenster --pid "$1" --name "Such-Kriterien"; }

# Starts a copy from its album folder, in window mode, with every record.
starte() {
  local album=$1 search
  programm_starten vadud "$album" "$album.log"
  local pid=$programm
  wait_for "the search form of $album" fenster --pid "$pid" --name "Such-Kriterien"
  search=$(fenster --pid "$pid" --name "Such-Kriterien" | head -n1)
  xdotool windowactivate --sync "$search"
  # The check box "Fenstergröße änderbar", third of the four at the form's
  # foot (a click, since the keyboard focus moves while the form sets up).
  local hoehe i
  hoehe=$(xdotool getwindowgeometry --shell "$search" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --sync --window "$search" 60 $((hoehe - 44)) click 1
  # "&Vadud finden" acts once the form's set-up has ended: pressed again
  # while the form stays.
  for ((i = 0; i < 60; i++)); do
    xdotool key --clearmodifiers alt+v
    if wait_briefly suchform_weg "$pid"; then
      break
    fi
  done
  wait_for "the viewer of $album" fenster --name "^Lumivo-$album\$"
  # The viewers go below the place where the two windows of the hand-over
  # will lie.
  local viewer
  viewer=$(fenster --name "^Lumivo-$album\$" | head -n1)
  xdotool windowsize --sync "$viewer" 600 400
  xdotool windowmove --sync "$viewer" "$2" 700
}

# The windows of the hand-over are looked for among those of the copy that
# shows them: the two copies' boxes carry the same title.
starte "$work/eins" 820
importer=$programm
starte "$work/zwei" 40
exporter=$programm
viewer_eins=$(fenster --name "^Lumivo-$work/eins\$" | head -n1)
viewer_zwei=$(fenster --name "^Lumivo-$work/zwei\$" | head -n1)

# Clicks at a place given in twips in a window of a known width in twips
# (xdotool places the pointer relative to the window's own origin).
klick() {
  local window=$1 breite=$2 x=$3 y=$4 w
  w=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
  xdotool mousemove --sync --window "$window" $((x * w / breite)) $((y * w / breite)) click 1
}
# Moves the pointer to a place given in twips in such a window.
zeige() {
  local window=$1 breite=$2 x=$3 y=$4 w
  w=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
  xdotool mousemove --sync --window "$window" $((x * w / breite)) $((y * w / breite))
}

# The importer: Ctrl+I, then Start reveals the drop field. Keys go to a
# window once it has the input focus (tasten): sent as soon as the window
# manager calls it active, they reached the window that had the focus
# before, and the test waited in vain for the window they open.
tasten "$viewer_eins" ctrl+i
wait_for "the import window" fenster --pid "$importer" --name "^Importieren mit Drag&Drop\$"
import=$(fenster --pid "$importer" --name "^Importieren mit Drag&Drop\$" | head -n1)
xdotool windowmove --sync "$import" 820 60
klick "$import" 7200 787 397

# The exporter: Ctrl+K, the hand-over mode (which finds the importer), the
# marked records, "Export vorbereiten" and its message.
tasten "$viewer_zwei" ctrl+k
titel_export="^Kopieren\\(Exportieren\\) der aktuell selektierten Vadud\$"
wait_for "the export window" fenster --pid "$exporter" --name "$titel_export"
export_fenster=$(fenster --pid "$exporter" --name "$titel_export" | head -n1)
xdotool windowmove --sync "$export_fenster" 40 60
klick "$export_fenster" 9720 390 650
klick "$export_fenster" 9720 510 1560
klick "$export_fenster" 9720 7680 1320
wait_for "the message that the export is ready" fenster --pid "$exporter" --name "^WENDRIK Lumivo\$"
shot vorbereitet
tasten "$(fenster --pid "$exporter" --name "^WENDRIK Lumivo\$" | head -n1)" Return
meldung_weg() { ! fenster --pid "$exporter" --name "^WENDRIK Lumivo\$"; }
wait_for "the message to close" meldung_weg
xdotool windowactivate --sync "$import"

# The drag: press on the exporter's field, move past the drag distance,
# over to the importer's field and a little within it, release there. Each
# move waits until the pointer is there.
zeige "$export_fenster" 9720 4860 2407
xdotool mousedown 1
for ((i = 0; i < 4; i++)); do xdotool mousemove_relative --sync 8 0; done
zeige "$import" 7200 4380 607
for ((i = 0; i < 3; i++)); do xdotool mousemove_relative --sync 3 0; done
shot ziehen
xdotool mouseup 1

# The importer ends with "Importier-Vorgang beendet".
imported() { [[ $(sq "$work/eins/vadud.mdb" "SELECT count(*) FROM Vadud") == 40 ]]; }
wait_for "the records in the importer's album" imported
wait_for "the end message" fenster --pid "$importer" --name "^WENDRIK Lumivo\$"
shot importiert

neu=$(sq "$work/eins/vadud.mdb" "SELECT count(*) FROM Vadud WHERE Jahr = 2005 AND Dateiname LIKE '+:\\2005\\IMG_%.jpg' AND Merker = 0")
dateien=$(find "$work/eins/2005" -name '*.jpg' | wc -l)
if [[ $neu != 8 || $dateien != 8 ]]; then
  fail "the importer has $neu new records and $dateien files of 2005"
fi
cmp "$work/eins/2005/IMG_0033.jpg" "$work/zwei/2005/IMG_0033.jpg"
echo "1 passed, 0 failed"
