/*
 * Reads database files into values a test can compare before and after a change. Tables are read
 * through the engine on a read-only connection, whereas fileBytes takes the raw file and so
 * notices changes no table shows.
 */
#include "tabledump.h"

#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"

#include <QFile>

#include <algorithm>

namespace {

// The type name keeps a number 5 and a text "5" apart, and a stored text "Null" apart from Null.
QString valueText(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("Null");
    return QString::fromLatin1(v.typeName()) + u':' + v.toString();
}

} // namespace

TableDump dumpTable(const QString& databasePath, const QString& table) {
    TableDump dump;
    jet::OpenOptions options;
    options.readOnly = true;
    const auto db = jet::Database::open(databasePath, options);
    if (!db->hasTable(table))
        return dump;
    for (const jet::FieldDef& f : db->tableDef(table).fields)
        dump.columns << f.name + u':' + QString::number(f.type);
    jet::Recordset rs(*db, QStringLiteral("SELECT * FROM [%1]").arg(table),
                      jet::RecordsetType::Snapshot);
    while (!rs.isEOF()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << valueText(rs.value(i));
        dump.rows << row;
        rs.MoveNext();
    }
    // Rows compare value by value as text; duplicates stay, so a lost copy still shows.
    std::sort(dump.rows.begin(), dump.rows.end());
    return dump;
}

QStringList tableNames(const QString& databasePath) {
    jet::OpenOptions options;
    options.readOnly = true;
    const auto db = jet::Database::open(databasePath, options);
    QStringList names;
    for (const jet::TableDef& t : db->tableDefs())
        names << t.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads like an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool makeWriteProtected(const QString& path) {
    const QFile::Permissions writeBits =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    // Clears the write bits and leaves the read and execute bits as they were.
    return QFile::setPermissions(path, QFile::permissions(path) & ~writeBits);
}
