/*
 * Gives a generated album its picture files cheaply. The stored names are read from the database
 * and turned into paths, then each missing path becomes a hard link to one small JPEG per year
 * folder. albumWithFiles runs these steps in order, after the album itself has been made.
 */
#include "albumfiles.h"
#include "gridbench.h"

#include "files/storedname.h"
#include "jet/database.h"
#include "jet/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <unistd.h>

namespace gridbench {

QSize vgaSize(const QString&) {
    return {640, 480};
}

QStringList albumFiles(const QString& folder) {
    auto db = jet::Database::open(QDir(folder).filePath(QStringLiteral("vadud.mdb")));
    QStringList files;
    {
        // The inner block ends the recordset's life before the database is closed.
        jet::Recordset rs(*db, QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY Dateiname"),
                          jet::RecordsetType::Snapshot);
        for (; !rs.isEOF(); rs.MoveNext())
            files << platform::files::nativePath(rs.value(0).toString(), folder);
    }
    db->close();
    return files;
}

void linkFiles(const QString& folder, const QStringList& files, const MasterSize& size) {
    const QString masters = QDir(folder).filePath(QStringLiteral(".masters"));
    QDir().mkpath(masters);
    int made = 0;
    for (const QString& file : files) {
        // Leaves existing files alone, so a second run adds just what is missing.
        if (QFileInfo::exists(file))
            continue;
        // The name of the file's parent folder: album/1950/a.jpg gives 1950 and the master
        // .masters/1950.jpg. The size is asked for only when that master is missing.
        const QString year = QFileInfo(QFileInfo(file).path()).fileName();
        const QString master = masters + QLatin1Char('/') + year + QStringLiteral(".jpg");
        if (!QFileInfo::exists(master)) {
            QImage picture(size(year), QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QImageWriter(master, "jpeg").write(picture);
        }
        QDir().mkpath(QFileInfo(file).path());
        // Hard links work only within one file system; a failed link is not counted.
        if (::link(QFile::encodeName(master).constData(), QFile::encodeName(file).constData()) == 0)
            ++made;
    }
    if (made > 0)
        out() << "Linked " << made << " files" << Qt::endl;
}

QStringList albumWithFiles(const QString& folder, int records, const MasterSize& size) {
    albumIn(folder, records);
    const QStringList files = albumFiles(folder);
    linkFiles(folder, files, size);
    return files;
}

} // namespace gridbench
