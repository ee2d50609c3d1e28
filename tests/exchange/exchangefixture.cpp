/*
 * Builds albums on disk for the exchange tests and reads back what a run left there. album makes
 * the database, adds the records, writes the files they name and last derives the export database,
 * so that this one holds the same records. dateien and spalte return files and column values as
 * plain lists to compare, and Ergebnis keeps a recordset open together with its database.
 */
#include "exchangefixture.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace exchangefixture {

Zeile datensatz(const QString& relativ, int jahr, bool markiert) {
    Zeile z = viewerfixture::zeile(jahr, QFileInfo(relativ).fileName(), QStringLiteral("Rom"));
    // "2004/a.jpg" becomes "+:\2004\a.jpg". The inner QString is a copy, because replace works in
    // place and relativ is const.
    z.Dateiname = QString(QStringLiteral("+:\\") + QString(relativ).replace(u'/', u'\\'));
    z.Merker = markiert ? -1 : 0;
    return z;
}

void datei(const QString& folder, const QString& relativ, int bytes) {
    const QString pfad = QDir(folder).filePath(relativ);
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    // By default a failed check leaves only this helper; the calling test runs on, already marked
    // as failed.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(pfad));
    QByteArray inhalt(bytes, 'x');
    // The path goes at the start of the content, so files of equal size still differ; a very short
    // file gets just the beginning of it.
    inhalt.replace(0, qMin(bytes, relativ.size()), relativ.toUtf8().left(bytes));
    f.write(inhalt);
}

void album(const QString& folder, const QList<Zeile>& rows, const QStringList& userColumns,
           bool ohneDateien, int sprache) {
    viewerfixture::makeAlbum(folder, sprache, userColumns);
    viewerfixture::addRows(folder, sprache, rows);
    if (!ohneDateien) {
        for (const Zeile& z : rows) {
            const QString name = z.Dateiname.toString();
            // mid(3) drops "+:\" to get the path below folder. A name with ".." could lead out of
            // folder, so its record gets no file.
            if (name.startsWith(QLatin1String("+:\\")) && !name.contains(QLatin1String("..")))
                datei(folder, name.mid(3).replace(u'\\', u'/'));
        }
    }
    exportDatenbankMachen(folder);
}

void exportDatenbankMachen(const QString& folder) {
    // Removing a file that is not there merely returns false, so the first call works like later
    // ones.
    QFile::remove(albumdb::exportDatenbankPfad(folder));
    jet::compactDatabase(albumfiles::albumFile(folder), albumdb::exportDatenbankPfad(folder));
}

QStringList dateien(const QString& folder) {
    QStringList result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        result << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes the list comparable.
    result.sort();
    return result;
}

QVariantList spalte(const QString& databaseFile, const QString& jetSql) {
    auto db = jet::Database::open(databaseFile);
    QVariantList result;
    {
        // The inner block ends the recordset before its database is closed.
        jet::Recordset rs(*db, jetSql, jet::RecordsetType::Snapshot);
        for (; !rs.isEOF(); rs.MoveNext())
            result << rs.value(0);
    }
    db->close();
    return result;
}

void geaendert(const QString& path, const QDateTime& when) {
    const qint64 ms = when.toMSecsSinceEpoch();
    // Seconds and nanoseconds: 1500 ms become 1 and 500000000. The first entry is the access time,
    // set to the same moment.
    const struct timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000},
                                      {ms / 1000, (ms % 1000) * 1000000}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

Ergebnis::Ergebnis(const QString& folder, const QString& statement, int type) {
    db = jet::Database::open(albumfiles::albumFile(folder));
    rs = std::make_unique<jet::Recordset>(
        *db, statement, type < 0 ? jet::RecordsetType::Dynaset : jet::RecordsetType(type));
}

Ergebnis::~Ergebnis() {
    // The recordset was opened on *db, so it has to go first.
    rs.reset();
    db.reset();
}

} // namespace exchangefixture
