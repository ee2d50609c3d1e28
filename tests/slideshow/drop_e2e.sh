#!/usr/bin/env bash
# End to end: vadidiz started without arguments is the drop window; a second
# program (the drag source, offering files as a file manager does) drags two
# pictures and a text file onto it over XDND (after a drag of plain text,
# which it does not take), on an X server of the test's
# own with a window manager. The text file gets the hint on endings, once; a
# second drop with another text file gets none; "Start" shows the pictures
# full screen in their sorted order (told apart by their colour on the
# screen), the one with a blank and an umlaut in its path first. F8 goes
# back to the drop window; a fourth picture dropped there runs in the next
# show in its sorted place.
#
#   drop_e2e.sh <bin folder>     (VADUD_SHOTS=<folder> keeps screenshots)
set -euo pipefail

bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/e2e/xsitzung.sh"

x_starten

rot=e01010 gruen=10c010 blau=1010e0 gelb=e0e010
mkdir -p "$work/Am Strand" "$work/bilder" "$work/programm"
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$work/Am Strand/Möwe.jpg" 640 480 $rot
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$work/bilder/zwei.jpg" 480 360 $gruen
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$work/bilder/drei.bmp" 400 300 $blau
QT_QPA_PLATFORM=offscreen "$bin/testbild" schreiben "$work/bilder/vier.jpg" 560 420 $gelb
echo "kein Bild" >"$work/bilder/notiz.txt"
echo "auch kein Bild" >"$work/bilder/liesmich.txt"

# The program folder is where it was started from: a folder of its own,
# without settings file (German texts).
programm_starten vadidiz "$work/programm"
vadidiz=$programm
wait_for "the drop window" fenster --pid "$vadidiz" --name '^WENDRIK Vadidiz$'
start=$(fenster --pid "$vadidiz" --name '^WENDRIK Vadidiz$' | head -n1)
xdotool windowmove --sync "$start" 100 100
shot dropfenster

# The list of dropped files (List1) lies below the heading at the left;
# the list of a list file covers its lower half and takes no drops.
hinweis() { weitere_fenster "$vadidiz" "WENDRIK Vadidiz" "$start"; }

# Text dragged from a word processor: the copy pointer over the list, but
# the drop takes nothing, says so to its source and shows no hint.
quelle_starten --text "Urlaub am Meer.jpg"
ziehen "$start" 130 80
wait_for "the end of the text's drop" grep -q '^beendet ' "$quelle_log"
quelle_meldet beendet 0 || fail "the text's drop was taken"
hinweis && fail "a box after the text's drop"

quelle_starten "$work/Am Strand/Möwe.jpg" "$work/bilder/zwei.jpg" "$work/bilder/notiz.txt"
ziehen "$start" 130 80
# The text file stops the drop with the hint; the drop ends when it is
# closed.
wait_for "the hint on endings" hinweis
shot hinweis
box=$(hinweis | head -n1)
quelle_meldet beendet 1 && fail "the drop ended while its hint was open"
tasten "$box" Return
wait_for "the end of the first drop" quelle_meldet beendet 1
hinweis && fail "the hint is still open after the drop ended"

# A second drop with another text file: the hint is not repeated. The drop
# has ended, so a hint would be open now.
quelle_starten "$work/bilder/liesmich.txt" "$work/bilder/drei.bmp"
ziehen "$start" 130 140
wait_for "the end of the second drop" quelle_meldet beendet 1
hinweis && fail "the hint was shown a second time"
shot gesammelt

# "S&tart": the show of the three pictures, sorted by path without regard to
# case: "Am Strand/Möwe.jpg", "bilder/drei.bmp", "bilder/zwei.jpg". Each is
# smaller than the screen, so its colour is at the centre.
tasten "$start" alt+t
schirm() {
  local id
  for id in $(fenster --pid "$vadidiz"); do
    [[ $(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ') \
      == "WIDTH=1600 HEIGHT=1200 " ]] && echo "$id"
  done | grep .
}
wait_for "the slide show's full-screen window" schirm
show=$(schirm | head -n1)
wait_for "the first picture (red)" farbe_ist 800 600 $rot
shot bild1
# Black around a picture shown at its own size.
farbe_ist 20 20 000000 || fail "the show's background is $(farbe 20 20), not black"
fenster --pid "$vadidiz" --name '^WENDRIK Vadidiz$' >/dev/null && fail "the drop window stays visible"

tasten "$show" F3
wait_for "the second picture (blue)" farbe_ist 800 600 $blau
tasten "$show" F3
wait_for "the third picture (green)" farbe_ist 800 600 $gruen
shot bild3
# The show has these three only: the next step goes round to the first.
tasten "$show" F3
wait_for "the first picture again" farbe_ist 800 600 $rot

# F8 goes back to the drop window with the names of the show; a fourth
# picture dropped there joins them, and "Start" runs the four in their sorted
# order: "bilder/vier.jpg" between "bilder/drei.bmp" and "bilder/zwei.jpg".
tasten "$show" F8
wait_for "the drop window after F8" fenster --pid "$vadidiz" --name '^WENDRIK Vadidiz$'
start=$(fenster --pid "$vadidiz" --name '^WENDRIK Vadidiz$' | head -n1)
schirm >/dev/null && fail "the show's window stays after F8"
quelle_starten "$work/bilder/vier.jpg"
ziehen "$start" 130 80
# "Start" only once the drop has been handled: keys sent as soon as the
# button is released may reach the window before the drop does.
wait_for "the end of the third drop" quelle_meldet beendet 1
shot gesammelt2
tasten "$start" alt+t
wait_for "the second show's full-screen window" schirm
show=$(schirm | head -n1)
wait_for "the second show's first picture (red)" farbe_ist 800 600 $rot
tasten "$show" F3
wait_for "the second show's second picture (blue)" farbe_ist 800 600 $blau
tasten "$show" F3
wait_for "the dropped fourth picture (yellow)" farbe_ist 800 600 $gelb
shot bild_neu
tasten "$show" F3
wait_for "the second show's last picture (green)" farbe_ist 800 600 $gruen
tasten "$show" F3
wait_for "the second show's first picture again" farbe_ist 800 600 $rot

if grep -v '^$' "$work/vadidiz.log" | grep -qiE 'warning|critical|error'; then
  echo "vadidiz said:"
  cat "$work/vadidiz.log"
fi
echo "1 passed, 0 failed"
