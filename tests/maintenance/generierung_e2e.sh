#!/usr/bin/env bash
# End to end: pruvex started from a demo album opens its window for new
# records; a second program (the drag source, offering files as a file
# manager does) drags files onto its list over XDND, on an X server of the
# test's own with a window manager: plain text first (not taken), then three
# new pictures of a year folder (blanks and umlauts in one name) with a text
# file (the notice on endings), then a picture in a folder without a year,
# one outside the album and another text file (no second notice). A
# situation is typed, Start runs with its year dialog and its notice on the
# file outside the album, and the new records are read back with sqlite3:
# year, stored and short name, situation, colour code, file date and size.
#
#   generierung_e2e.sh <bin folder>     (VADUD_SHOTS=<folder> keeps screenshots)
set -euo pipefail

bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/e2e/xsitzung.sh"

x_starten

album="$work/album"
"$bin/vadud-demoalbum" "$album" >/dev/null
vorher=$(sq "$album/vadud.mdb" "SELECT count(*) FROM Vadud")
mkdir -p "$album/2009"
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$album/2009/Möwe am Strand.jpg" 640 480 e01010
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$album/2009/Düne.bmp" 320 240 10c010
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$album/2009/Skizze.png" 200 100 1010e0
echo "kein Bild" >"$album/2009/notiz.txt"
mkdir -p "$album/Urlaub am Meer" "$work/fremd/2009"
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$album/Urlaub am Meer/Strand.jpg" 800 600 e0e010
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$work/fremd/2009/Fremd.jpg" 100 100 10e0e0
echo "auch kein Bild" >"$album/2009/liesmich.txt"
touch -d "2009-07-14 10:30" "$album/2009/Möwe am Strand.jpg" "$album/2009/Düne.bmp" \
  "$album/2009/Skizze.png" "$album/Urlaub am Meer/Strand.jpg"

programm_starten pruvex "$album"
pruvex=$programm
wait_for "the main window" fenster --pid "$pruvex" --name '^Pruvex$'
haupt=$(fenster --pid "$pruvex" --name '^Pruvex$' | head -n1)
xdotool windowsize --sync "$haupt" 900 700
xdotool windowmove --sync "$haupt" 20 400
box() { weitere_fenster "$pruvex" "Pruvex" "$haupt"; }

# "&Neue Datensätze generieren (durch Drag&Drop vom Windows Explorer)...".
titel='^Neue Datensätze generieren \(durch Drag&Drop vom Windows Explorer\)$'
tasten "$haupt" alt+n
wait_for "the generation window" fenster --pid "$pruvex" --name "$titel"
generieren=$(fenster --pid "$pruvex" --name "$titel" | head -n1)
xdotool windowmove --sync "$generieren" 100 0
shot generierungsfenster

# The list fills the window's width above the progress line at its foot.
eval "$(xdotool getwindowgeometry --shell "$generieren")"
liste_x=$((WIDTH / 2)) liste_y=$((HEIGHT - 90))

# Text dragged from a word processor: the copy pointer over the list, but
# the drop takes nothing, says so to its source and shows nothing.
quelle_starten --text "+:\2009\Möwe am Strand.jpg"
ziehen "$generieren" $liste_x $liste_y
wait_for "the end of the text's drop" grep -q '^beendet ' "$quelle_log"
quelle_meldet beendet 0 || fail "the text's drop was taken"
box && fail "a box after the text's drop"

quelle_starten "$album/2009/Möwe am Strand.jpg" "$album/2009/notiz.txt" "$album/2009/Düne.bmp" \
  "$album/2009/Skizze.png"
ziehen "$generieren" $liste_x $liste_y
wait_for "the notice on endings" box
shot hinweis
quelle_meldet beendet 1 && fail "the drop ended while its notice was open"
tasten "$(box | head -n1)" Return
wait_for "the end of the drop" quelle_meldet beendet 1
box && fail "a box is still open after the drop ended"

# A second drop: a picture in a folder without a year, one outside the
# album and another text file, whose notice is not repeated (the drop has
# ended, so it would be open now).
quelle_starten "$album/Urlaub am Meer/Strand.jpg" "$work/fremd/2009/Fremd.jpg" \
  "$album/2009/liesmich.txt"
ziehen "$generieren" $liste_x $liste_y
wait_for "the end of the second drop" quelle_meldet beendet 1
box && fail "the notice on endings was shown a second time"

# A situation for every new record: the list has the focus, and its
# successors in the focus order are Start, Cancel and (the frame of
# user-defined fields being hidden in the demo album) the situation.
tasten "$generieren" Tab Tab Tab
xdotool type --delay 50 "Sommerfest"
shot gesammelt

# "S&tart": the run. The entries go in sorted order: the three of 2009, the
# one without a year, which asks for it, then the one outside the album,
# whose notice comes once; then the end message.
tasten "$generieren" alt+t
wait_for "the year dialog" fenster --pid "$pruvex" --name '^Jahr festlegen$'
jahr=$(fenster --pid "$pruvex" --name '^Jahr festlegen$' | head -n1)
shot jahr
tasten "$jahr" 2 0 1 1 alt+o
jahr_weg() { ! fenster --pid "$pruvex" --name '^Jahr festlegen$'; }
wait_for "the year dialog to close" jahr_weg
wait_for "the notice on a file outside the album" box
aussen=$(box | head -n1)
shot ausserhalb
tasten "$aussen" Return
andere_box() { box | grep -vx "$aussen"; }
wait_for "the message that the run has ended" andere_box
shot beendet
tasten "$(andere_box | head -n1)" Return
generierungsfenster_weg() { ! fenster --pid "$pruvex" --name "$titel"; }
wait_for "the generation window to close" generierungsfenster_weg
box && fail "a box is open after the run"

nachher=$(sq "$album/vadud.mdb" "SELECT count(*) FROM Vadud")
[[ $nachher == $((vorher + 4)) ]] || fail "the album has $nachher records, not $vorher + 4"
zeile() {
  sq -separator '|' "$album/vadud.mdb" \
    "SELECT Jahr, Dateiname, DateinameKurz, SWF, date(DDatum), BreitePixel, HoehePixel,
            Merker, Situation, Ort, Land, Personen, Kommentar IS NULL
     FROM Vadud WHERE Dateiname = '$1'"
}
pruefe() {
  local ist
  ist=$(zeile "$1")
  [[ $ist == "$2" ]] || fail "the record of $1 is '$ist', not '$2'"
}
# The album's collation ignores case: the stored name is found in any case.
pruefe '+:\2009\MÖWE AM STRAND.JPG' '2009|+:\2009\Möwe am Strand.jpg|Möwe am Strand.jpg|F|2009-07-14|640|480|0|Sommerfest||||1'
pruefe '+:\2009\Düne.bmp' '2009|+:\2009\Düne.bmp|Düne.bmp|F|2009-07-14|320|240|0|Sommerfest||||1'
# PNG is an album ending but none of the album's picture kinds: no size.
pruefe '+:\2009\Skizze.png' '2009|+:\2009\Skizze.png|Skizze.png|F|2009-07-14|||0|Sommerfest||||1'
# The year typed into the year dialog.
pruefe '+:\Urlaub am Meer\Strand.jpg' \
  '2011|+:\Urlaub am Meer\Strand.jpg|Strand.jpg|F|2009-07-14|800|600|0|Sommerfest||||1'
[[ $(sq "$album/vadud.mdb" "SELECT count(*) FROM Vadud WHERE Dateiname LIKE '%notiz%' OR Dateiname LIKE '%liesmich%' OR Dateiname LIKE '%Fremd%'") == 0 ]] ||
  fail "a text file or the file outside the album got a record"
echo "1 passed, 0 failed"
