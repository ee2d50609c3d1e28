#pragma once

#include <QString>
#include <QVariant>

// The album file of a test's program folder, and what fixtures write into it.
namespace albumfiles {

// The album vadud.mdb in folder.
QString albumFile(const QString& folder);
// value as a Jet SQL literal: Null, a whole number, or a quoted text.
QString jetLiteral(const QVariant& value);
// Runs one statement on the album of folder (DAO).
void execute(const QString& folder, const QString& jetSql);

} // namespace albumfiles
