#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace album {

// The language the album is converted to.
enum class Zielsprache { Deutsch, English };

// One table of the conversion: the source under the old language's name, the
// target under the new one, and the statement that makes the target.
struct UmstellungsSchritt {
    QString quelle;    // source table, as the drop and the messages name it
    QString prüfName;  // name the existence check opens the source by
    QString ziel;      // target table
    bool kopie = true; // a make-table copy; false: the scratch table, made anew and empty
    QString anweisung; // the make-table or creation statement
    QString dropZiel() const { return QStringLiteral("DROP TABLE ") + ziel; }
    QString dropQuelle() const { return QStringLiteral("DROP TABLE ") + quelle; }
};

// The five tables in their order of conversion, with their statements. The
// German names are fixed texts, the English column names come from the
// catalogue's English rows; the user-defined columns keep their names and
// follow the standard columns in the album table and its first-match copy.
QList<UmstellungsSchritt> umstellungsSchritte(Zielsprache ziel,
                                              const QStringList& nutzerdefinierteFelder);

// The make-table statement: "SELECT src.old AS new,... Into target FROM src;".
QString makeTableStatement(const QString& quelle, const QString& ziel,
                           const QList<std::pair<QString, QString>>& spalten,
                           const QStringList& nutzerdefinierteFelder);

} // namespace album
