#pragma once

#include <QString>
#include <QStringList>

// The slide show's command line, free of windows: how the arguments become
// one line, how the line is split into picture names, and which names the
// show takes.
namespace slideshow {

// The arguments as one Windows-style command line: joined by blanks, an
// argument that holds a blank in double quotes, so that the line splits into
// the same names again. A single argument that names a list file (see
// istListendatei) stands as it is: a list file is read by its whole path.
QString befehlszeile(const QStringList& arguments);

// The load's clean-up of the line: one name in double quotes without a blank
// loses its quotes.
QString anführungszeichenEntfernen(const QString& befehlszeile);

// Whether the line is read as a list file: its last three characters are
// "dia", case ignored (so also a path ending in "Multimedia").
bool istListendatei(const QString& befehlszeile);

// The names of a line of picture names, from left to right. A blank ends a
// name; a name in double quotes is taken whole only when a blank lies within
// it (the quotes dropped); two blanks give an empty name.
QStringList bildnamenTeilen(const QString& befehlszeile);

// The eight picture endings the show takes, for the extension hint:
// "'BMP', 'CUR', 'DIB', 'EMF', 'GIF', 'ICO', 'JPG', 'WMF'".
QString endungsListe();

// Whether a name ends in one of the eight picture endings (last three
// characters, case ignored).
bool hatBildEndung(const QString& name);

// What becomes of a command-line name.
enum class Aufnahme {
    Aufnehmen,     // a picture name: into the list
    Überspringen,  // a picture ending without a dot before it, or too short: skipped silently
    FalscheEndung, // another ending (also an empty name): skipped, with the hint once
};
Aufnahme bildnamePrüfen(const QString& name);

// Whether the file list offers to open a name with the application of its
// type: only a picture by its name (one of the eight endings after a dot).
// The names come from list files of any origin, so nothing else is handed to
// the desktop: no program, script or launcher, whatever the list says.
bool öffnenAngeboten(const QString& name);

} // namespace slideshow
