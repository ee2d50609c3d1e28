#pragma once

#include <QString>

namespace openwith {

// Whether a file may be handed to the desktop to open with the application
// of its type. Opening is the job, running a program is not: executables,
// scripts and desktop launchers are refused, as are files whose type (by
// extension, as the shell associates) is unknown and files that do not exist
// or are no regular files (a folder, a device).
enum class Öffenbarkeit { Öffnen, Fehlt, Programm, UnbekannterTyp };
Öffenbarkeit prüfeÖffnen(const QString& pfad);

// Hands a file to the application the desktop associates with its type.
class DateiÖffner {
public:
    virtual ~DateiÖffner() = default;
    // false when the desktop could not start anything for it.
    virtual bool oeffnen(const QString& pfad) = 0;
};

// The desktop's own (QDesktopServices).
DateiÖffner& desktopÖffner();

// The message when a file cannot be opened: the resolved path, the failure,
// the likely cause (by default: the file does not exist) and the last three
// characters of the path, lines joined with CR LF.
QString öffnenFehlerMeldung(const QString& pfad);
QString öffnenFehlerMeldung(const QString& pfad, const QString& ursache);

} // namespace openwith
