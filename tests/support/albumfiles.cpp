/*
 * Locates a test's album, spells values for Jet SQL and runs single statements, opening and
 * closing the database around each one.
 */
#include "albumfiles.h"

#include "jet/database.h"

#include <QDir>

namespace albumfiles {

QString albumFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("vadud.mdb"));
}

QString jetLiteral(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("Null");
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toString();
    QString text = value.toString();
    // Doubling keeps an inner quote from ending the literal: a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void execute(const QString& folder, const QString& jetSql) {
    auto db = jet::Database::open(albumFile(folder));
    db->execute(jetSql);
    db->close();
}

} // namespace albumfiles
