/*
 * Builds small album databases, and the picture files their records name, below a folder the
 * caller chooses. The database has to exist before records are added, and the language number must
 * be the same for both, since it selects the table and column names.
 */
#include "startupfixture.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace startupfixture {

using albumfiles::albumFile;
using albumfiles::jetLiteral;

Record record(int year, const QString& name, const QString& situation, const QString& ort,
              const QString& land, const QString& personen, const QString& swf) {
    Record r;
    r.Jahr = year;
    r.Situation = situation;
    r.Ort = ort;
    r.Land = land;
    r.Personen = personen;
    // The year is filled in first and brings no new place marker, so record(2004, "a.jpg") stores
    // "+:\2004\a.jpg".
    r.Dateiname = QStringLiteral("+:\\%1\\%2").arg(year).arg(name);
    r.SWF = swf;
    r.DateinameKurz = name;
    return r;
}

QString makeAlbum(const QString& folder, int sprache) {
    QDir().mkpath(folder);
    albumdb::createAlbumDatabase(albumFile(folder), sprache);
    return albumFile(folder);
}

void addRecords(const QString& folder, int sprache, const QList<Record>& records) {
    const albumdb::AlbumNames n(sprache);
    const QStringList c = n.standardColumns();
    auto db = jet::Database::open(albumFile(folder));
    // One transaction for the whole list: a statement that throws leaves before the commit.
    db->beginTrans();
    for (const Record& r : records) {
        // The first arg call fills %1 to %9, the second %10 to %18. Column c[8] is left out and
        // keeps its default.
        db->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES "
                                   "(0, %11, %12, %13, %14, %15, %16, %17, %18)")
                        .arg(n.table(), c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7])
                        .arg(c[9], jetLiteral(r.Jahr), jetLiteral(r.Situation), jetLiteral(r.Ort),
                             jetLiteral(r.Land), jetLiteral(r.Personen), jetLiteral(r.Dateiname),
                             jetLiteral(r.SWF), jetLiteral(r.DateinameKurz)));
    }
    db->commitTrans();
    db->close();
}

void createFile(const QString& folder, const QString& storedName) {
    // Drops the three signs "+:\", so "+:\2004\a.jpg" becomes 2004/a.jpg below folder.
    QString relative = storedName.mid(3);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = folder + QLatin1Char('/') + relative;
    // Opening a file for writing does not create its folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("GIF89a");
}

QString makeGoodAlbum(const QString& folder, int sprache) {
    const QString path = makeAlbum(folder, sprache);
    const Record r = record(2004, QStringLiteral("a.jpg"));
    addRecords(folder, sprache, {r});
    createFile(folder, r.Dateiname.toString());
    return path;
}

} // namespace startupfixture
