#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// The folder walk of check 3: every album file below the program folder, by
// its stored name.
namespace maintenance {

struct DateiErfassung {
    // An album file (istAlbumDatei) with its stored name ("+:\2004\a.jpg")
    // and its path. Files whose names differ only in letter case follow each
    // other.
    std::function<void(const QString& gespeicherterName, const QString& pfad)> datei;
    // Before the walk enters a folder below the root (its path): the place
    // to show progress and to let the window's events through.
    std::function<void(const QString& ordner)> ordnerBetreten;
    // Asked after every file and every folder; true ends the walk there.
    std::function<bool()> abbrechen;
};

// The order of names without regard to case that the walk sorts by, as
// QString::compare with Qt::CaseInsensitive gives it: below 0, 0 or above 0.
int vergleichOhneFall(QStringView a, QStringView b);

// Walks root depth first: in each folder its files, then its subfolders,
// each in the order of their names without regard to case (equal names in
// their exact order). Symbolic links to files count as files; symbolic links
// to folders are never followed, so no link can lead the walk in a circle
// or out of the album. Hidden entries (a name beginning with ".") are left
// out, as the desktop's file lists leave them out: the desktop's trash of an
// album on a drive of its own lies there. A folder that cannot be read is
// passed over. Returns false when abbrechen ended the walk.
bool dateienRekursivErfassen(const QString& root, const DateiErfassung& erfassung);

} // namespace maintenance
