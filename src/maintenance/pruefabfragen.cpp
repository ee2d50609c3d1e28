/*
 * Builds the SQL text of the grid's queries from the album's own table and column names; only
 * standardSätze also runs its statement. The names go in as they stand, mostly without brackets,
 * so they must be valid that way.
 */
#include "maintenance/pruefabfragen.h"

#include "jet/recordset.h"

#include <QStringList>

namespace maintenance::abfragen {

QString standardDatensatzquelle(const albumdb::AlbumNames& namen) {
    return QStringLiteral("Select * from ") + namen.table() + QStringLiteral(" ORDER BY ") +
           namen.fileName();
}

std::shared_ptr<jet::Recordset> standardSätze(jet::Database& db, const albumdb::AlbumNames& namen) {
    return std::make_shared<jet::Recordset>(db, standardDatensatzquelle(namen));
}

QString prüfen2(const albumdb::AlbumNames& namen) {
    const QString tabelle = namen.table();
    // The year may stand anywhere in the name: for 2004, "2004\a.jpg" gives position 1 and is left
    // out, "2003\a.jpg" gives 0 and is shown. A Null name or year makes the comparison Null, so
    // that record is not shown.
    return QStringLiteral("SELECT ") + tabelle + QStringLiteral(".* From ") + tabelle +
           QStringLiteral(" WHERE instr(1,") + namen.fileName() + QStringLiteral(", ") +
           namen.year() + QStringLiteral(")=0;");
}

QString prüfenD(const albumdb::AlbumNames& namen) {
    const QString f = namen.table();
    const QString d = namen.fileName();
    // The subquery finds the names held more than once, the outer query every record with such a
    // name: three records named a.jpg give three rows. Records without a name never match In.
    return QStringLiteral("SELECT DISTINCTROW  ") + f + QStringLiteral(".*") +
           QStringLiteral(" From ") + f + QStringLiteral(" WHERE (((") + f + QLatin1Char('.') + d +
           QStringLiteral(") In (SELECT [") + d + QStringLiteral("] FROM [") + f +
           QStringLiteral("] As Tmp GROUP BY [") + d + QStringLiteral("] HAVING Count(*)>1 )))") +
           QStringLiteral(" ORDER BY ") + f + QLatin1Char('.') + d + QLatin1Char(';');
}

QString prüfenH(const albumdb::AlbumNames& namen) {
    const QString f = namen.table();
    QStringList bedingungen;
    // The asterisks are Jet's wildcards. The conditions are joined by OR, so a record with quotes
    // in two columns appears once and a Null column does not hide a match in another.
    for (const QString& spalte :
         {namen.situation(), namen.place(), namen.country(), namen.persons(), namen.comment()})
        bedingungen << spalte + QStringLiteral(" Like '*\"*'");
    return QStringLiteral("SELECT ") + f + QStringLiteral(".* From ") + f +
           QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" OR ")) +
           QStringLiteral(" ORDER BY ") + namen.fileName() + QLatin1Char(';');
}

} // namespace maintenance::abfragen
