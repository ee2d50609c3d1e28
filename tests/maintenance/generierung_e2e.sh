#!/usr/bin/env bash
# End to end: pruvex started from a demo album opens its window for new
# records; a second program (the drag source, offering files as a file
# manager does) drags three new pictures of the album (one with blanks and
# umlauts in its name) and a text file onto its list over XDND, on an X
# server of the test's own with a window manager. The text file gets the
# notice on endings; "Start" then makes one record per picture, read back
# with sqlite3: year from the folder, stored name, short name, colour code,
# file date and picture size.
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
touch -d "2009-07-14 10:30" "$album/2009/Möwe am Strand.jpg" "$album/2009/Düne.bmp" \
  "$album/2009/Skizze.png"

ln -s "$bin/pruvex" "$album/pruvex"
(cd "$album" && exec ./pruvex) >"$work/pruvex.log" 2>&1 &
pids+=($!)
pruvex=$!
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
quelle_starten "$album/2009/Möwe am Strand.jpg" "$album/2009/notiz.txt" "$album/2009/Düne.bmp" \
  "$album/2009/Skizze.png"
ziehen "$generieren" $((WIDTH / 2)) $((HEIGHT - 90))
wait_for "the notice on endings" box
shot hinweis
quelle_meldet beendet 1 && fail "the drop ended while its notice was open"
tasten "$(box | head -n1)" Return
wait_for "the end of the drop" quelle_meldet beendet 1
box && fail "a box is still open after the drop ended"
shot gesammelt

# "S&tart": the run, and its end message.
tasten "$generieren" alt+t
wait_for "the message that the run has ended" box
shot beendet
tasten "$(box | head -n1)" Return
generierungsfenster_weg() { ! fenster --pid "$pruvex" --name "$titel"; }
wait_for "the generation window to close" generierungsfenster_weg
box && fail "a box is open after the run"

nachher=$(sq "$album/vadud.mdb" "SELECT count(*) FROM Vadud")
[[ $nachher == $((vorher + 3)) ]] || fail "the album has $nachher records, not $vorher + 3"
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
pruefe '+:\2009\MÖWE AM STRAND.JPG' '2009|+:\2009\Möwe am Strand.jpg|Möwe am Strand.jpg|F|2009-07-14|640|480|0|||||1'
pruefe '+:\2009\Düne.bmp' '2009|+:\2009\Düne.bmp|Düne.bmp|F|2009-07-14|320|240|0|||||1'
# PNG is an album ending but none of the album's picture kinds: no size.
pruefe '+:\2009\Skizze.png' '2009|+:\2009\Skizze.png|Skizze.png|F|2009-07-14|||0|||||1'
[[ $(sq "$album/vadud.mdb" "SELECT count(*) FROM Vadud WHERE Dateiname LIKE '%notiz%'") == 0 ]] ||
  fail "the text file got a record"
echo "1 passed, 0 failed"
