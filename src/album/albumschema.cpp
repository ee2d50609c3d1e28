#include "albumschema.h"

#include "catalogue/textkatalog.h"
#include "platform/jet/database.h"

#include <QDate>
#include <QFileInfo>

namespace album {
namespace {

QString name(int sprache, int id) {
    return Textkatalog::row(sprache + id);
}

// Jet types of the standard columns, in table order.
const char* const kStandardTypes[] = {
    "BIT",       "LONG", "TEXT(255)", "TEXT(255)", "TEXT(255)", "TEXT(255)", "TEXT(255)",
    "TEXT(255)", "MEMO", "TEXT(255)", "DATETIME",  "LONG",      "LONG"};

QString albumColumnsDdl(const AlbumNames& names) {
    const QStringList columns = names.standardColumns();
    QStringList parts;
    for (int i = 0; i < columns.size(); ++i)
        parts << QLatin1Char('[') + columns[i] + QLatin1String("] ") +
                     QLatin1String(kStandardTypes[i]);
    return parts.join(QLatin1String(", "));
}

} // namespace

QString AlbumNames::table() const {
    return name(sprache, 2529);
}
QString AlbumNames::marker() const {
    return name(sprache, 2524);
}
QString AlbumNames::columnWidth() const {
    return name(sprache, 2525);
}
QString AlbumNames::firstStart() const {
    return name(sprache, 2527);
}
QString AlbumNames::dateWidthHeight() const {
    return name(sprache, 2528);
}
QString AlbumNames::firstMatch() const {
    return name(sprache, 2526);
}
QString AlbumNames::tempHook() const {
    return name(sprache, 2523);
}
QString AlbumNames::fileName() const {
    return name(sprache, 1028);
}
QString AlbumNames::shortFileName() const {
    return name(sprache, 1031);
}
QString AlbumNames::comment() const {
    return name(sprache, 1030);
}

QStringList AlbumNames::standardColumns() const {
    QStringList columns{marker()};
    for (int id = 1023; id <= 1032; ++id)
        columns << name(sprache, id);
    columns << name(sprache, 1106) << name(sprache, 1107);
    return columns;
}

bool AlbumNames::isStandardColumn(const QString& column) const {
    const QString lower = column.toLower();
    for (const QString& standard : standardColumns()) {
        if (standard.toLower() == lower)
            return true;
    }
    return false;
}

QString tempHookDdl(int sprache) {
    return sprache == 0 ? QStringLiteral("CREATE TABLE Temp_Haken (Dateiname TEXT(255) CONSTRAINT "
                                         "MyFieldConstraint PRIMARY KEY, Merker BIT );")
                        : QStringLiteral("CREATE TABLE Temp_Hook (filename TEXT(255) CONSTRAINT "
                                         "MyFieldConstraint PRIMARY KEY, marker BIT );");
}

void createAlbumDatabase(const QString& path, int sprache) {
    const AlbumNames n(sprache);
    auto db = jet::Database::create(path, jet::Dialect::Dao);
    db->beginTrans();
    const QString columns = albumColumnsDdl(n);
    db->execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(n.table(), columns));
    // No index on the album table. An index on the stored file name makes
    // SQLite walk it for every search of one year ("Jahr = 2004 ... ORDER BY
    // Jahr,Dateiname": 150 ms instead of 10 ms at 100,000 records), and an
    // index on a text column carries the engine's collation, so SQLite's own
    // tools could no longer count the records. A lookup by file name scans
    // the table in about 10 ms.
    db->execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(n.firstMatch(), columns));
    db->execute(QStringLiteral("CREATE TABLE [%1] ([%1] LONG)").arg(n.columnWidth()));
    db->execute(QStringLiteral("CREATE TABLE [%1] ([%1] DATETIME, [%2] DATETIME)")
                    .arg(n.firstStart(), n.dateWidthHeight()));
    db->execute(
        QStringLiteral("INSERT INTO [%1] ([%1]) VALUES (#%2#)")
            .arg(n.firstStart(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))));
    db->execute(tempHookDdl(sprache));
    db->commitTrans();
    db->close();
}

} // namespace album
