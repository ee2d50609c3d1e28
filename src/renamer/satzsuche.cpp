/*
 * Builds quoted criteria for one column and steps through a recordset with them; the engine's
 * match is a first pass, which findeGenau narrows by comparing the text itself.
 */
#include "satzsuche.h"

#include "jet/recordset.h"
#include "jet/sqltranslate.h"

namespace renamer {
namespace {

QString literal(QString text) {
    // O'Neil becomes 'O''Neil'.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

QString suchKriterium(const QString& spalte, const QString& text) {
    return jet::bracketed(spalte) + QLatin1String(" Like ") +
           literal(QLatin1Char('*') + text + QLatin1Char('*'));
}

QString gleichKriterium(const QString& spalte, const QString& text) {
    return jet::bracketed(spalte) + QLatin1String(" = ") + literal(text);
}

bool findeGenau(jet::Recordset& rs, const QString& spalte, const QString& text) {
    const QString kriterium = gleichKriterium(spalte, text);
    // A hit that differs in case only is passed over and the search goes on behind it.
    for (bool treffer = rs.FindFirst(kriterium); treffer; treffer = rs.FindNext(kriterium)) {
        if (rs.value(spalte).toString() == text)
            return true;
    }
    return false;
}

QString kurzName(const QString& gespeichert) {
    return gespeichert.mid(gespeichert.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace renamer
