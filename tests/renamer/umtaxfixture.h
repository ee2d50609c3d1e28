#pragma once

#include "namedchild.h"

#include "albumfiles.h"
#include "startupfixture.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace renamer {
class Umtax;
}

// Albums for the rename program with real files, made through the engine in
// a program folder of the test's own.
namespace umtaxfixture {

using albumfiles::execute;
using startupfixture::Record;
using startupfixture::record;

// The album of these tests (German names) with its files:
//   +:\2003\c.avi   a video (a few bytes)
//   +:\2004\a.jpg   a 640 x 480 JPEG
//   +:\2004\b.jpg   a 400 x 300 JPEG
//   +:\2005\d'x.jpg a 200 x 100 JPEG, an apostrophe in its name
// and one record without a year whose name is empty. In start order (year,
// then stored name) the empty one comes first, so the first-record checks
// would ask: it is added only with withEmptyRecord.
void makeRenameAlbum(const QString& folder, bool withEmptyRecord = false);
// A JPEG of the given size at the place a stored name stands for.
void writePicture(const QString& folder, const QString& storedName, int width, int height);
// A file of a few bytes at the place a stored name stands for.
void writeFile(const QString& folder, const QString& storedName);
// The native path of a stored name in folder.
QString pathOf(const QString& folder, const QString& storedName);

// Rows of an SQLite statement on the album of folder, read by the sqlite3
// program (not through the engine); columns joined by "|".
QStringList sqlite(const QString& folder, const QString& sql);

// Every record's stored and short name ("stored|short"), in rowid order, by
// sqlite3; and what makeRenameAlbum stores.
QStringList records(const QString& folder);
const QStringList& original();

// Fresh rename albums, one folder each, below one temporary folder.
struct RenameAlbums {
    QTemporaryDir dir;
    int serial = 0;
    QString next() {
        const QString folder = dir.filePath(QString::number(++serial));
        makeRenameAlbum(folder);
        return folder;
    }
};

// A private control of a rename window by its object name; a missing one
// stops the test run.
template <typename T> T* kind(const QObject& fenster, const char* name) {
    return namedChild<T>(fenster, name, Controls::Any, "The rename window");
}

// A fresh run of the program over folder: program folder and language set
// as the settings file would, the window created (not yet loaded).
std::unique_ptr<renamer::Umtax> newWindow(const QString& folder, int sprache = 0);

} // namespace umtaxfixture
