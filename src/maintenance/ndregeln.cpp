#include "maintenance/ndregeln.h"

#include "albumdb/albumschema.h"
#include "jet/sqltranslate.h"

namespace maintenance::nd {

QString feldname(const QString& eingabe) {
    return eingabe.trimmed();
}

Name feldnamePrüfen(const QString& name) {
    if (name.isEmpty())
        return Name::Leer;
    // The engine's own rule, and no apostrophe either: statements elsewhere
    // put names into quoted text.
    if (!jet::isValidName(name) || name.contains(QLatin1Char('\'')))
        return Name::Verboten;
    // The language switch renames the standard columns: a user's column of
    // the other language's name would then collide with one.
    if (albumdb::AlbumNames(0).isStandardColumn(name) ||
        albumdb::AlbumNames(3000).isStandardColumn(name))
        return Name::Standard;
    return Name::Gut;
}

std::optional<int> feldlänge(const QString& eingabe) {
    const QString text = eingabe.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int länge = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Leading zeros are allowed; a long number stays above the limit.
        länge = qMin(länge * 10 + (c.unicode() - '0'), 1000);
    }
    if (länge < 1 || länge > 255)
        return std::nullopt;
    return länge;
}

QString anweisung(const QString& tabelle, const QString& name, int länge) {
    return QStringLiteral("ALTER TABLE ") + jet::bracketed(tabelle) +
           QStringLiteral(" ADD COLUMN ") + jet::bracketed(name) + QStringLiteral(" TEXT(") +
           QString::number(länge) + QStringLiteral(");");
}

} // namespace maintenance::nd
