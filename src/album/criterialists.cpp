#include "criterialists.h"

#include "album/datacontrol.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/rowreader.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace album {
namespace {

// Positions of the criteria columns among the standard columns.
int columnPosition(CriteriaList list) {
    switch (list) {
    case CriteriaList::Jahr:
        return 1;
    case CriteriaList::Situation:
        return 2;
    case CriteriaList::Ort:
        return 3;
    case CriteriaList::Land:
        return 4;
    case CriteriaList::Personen:
        return 5;
    case CriteriaList::SWF:
        return 7;
    }
    return 1;
}

// Window events run at most this often while a list is read: often enough
// that the form repaints, rarely enough that a large album is not slowed.
constexpr int kPendingEventsEveryMs = 50;

QStringList readDistinctValues(jet::Connection& adoCn, const QString& statement,
                               const std::function<void()>& pendingEvents) {
    // Read straight from the statement: a recordset would keep a row of
    // values per entry, some hundred thousand for the persons of a large
    // album, only for them to be copied out again.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    std::function<void()> meanwhile;
    if (pendingEvents) {
        meanwhile = [&] {
            if (sinceEvents.elapsed() >= kPendingEventsEveryMs) {
                pendingEvents();
                sinceEvents.restart();
            }
        };
    }
    return jet::readValueTexts(adoCn.database(), statement, meanwhile);
}

} // namespace

QString criteriaStatement(CriteriaList list, const albumdb::AlbumNames& names) {
    const QString table = names.table();
    const QString column = names.standardColumns().at(columnPosition(list));
    if (list == CriteriaList::Jahr) {
        return QLatin1String("SELECT distinct ") + table + QLatin1Char('.') + column +
               QLatin1String(" FROM ") + table + QLatin1String(" ORDER BY ") + column +
               QLatin1Char(';');
    }
    const QLatin1String from =
        list == CriteriaList::Situation ? QLatin1String(" From ") : QLatin1String(" FROM ");
    return QLatin1String("SELECT DISTINCT ") + table + QLatin1Char('.') + column + from + table +
           QLatin1String(" WHERE ((Not (") + table + QLatin1Char('.') + column +
           QLatin1String(")='')) ORDER BY ") + column + QLatin1Char(';');
}

CriteriaLists readCriteriaLists(jet::Connection& adoCn, const albumdb::AlbumNames& names,
                                const std::function<void()>& pendingEvents) {
    auto read = [&](CriteriaList list) {
        return readDistinctValues(adoCn, criteriaStatement(list, names), pendingEvents);
    };
    CriteriaLists lists;
    lists.TJahr = read(CriteriaList::Jahr);
    lists.TSituation = read(CriteriaList::Situation);
    lists.TOrt = read(CriteriaList::Ort);
    lists.TLand = read(CriteriaList::Land);
    lists.TSWF = QStringList{QStringLiteral("*")} + read(CriteriaList::SWF);
    lists.TPersonen = read(CriteriaList::Personen);
    return lists;
}

QString personsStatement(const albumdb::AlbumNames& names) {
    const QString t = names.table();
    const QString p = names.persons();
    return QStringLiteral("SELECT DISTINCT ") + t + QLatin1Char('.') + p +
           QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ((Not (") + t + QLatin1Char('.') +
           p + QStringLiteral(")='')) ORDER BY ") + p + QLatin1Char(';');
}

QStringList readPersons(jet::Connection& adoCn, DataControl& adodc1,
                        const albumdb::AlbumNames& names) {
    QStringList persons;
    jet::Recordset* before = adodc1.Recordset;
    try {
        jet::Recordset rs(adoCn.database(), personsStatement(names), jet::RecordsetType::Dynaset);
        adodc1.Recordset = &rs;
        // No events run while the data control holds this recordset: a
        // handler reaching it would find a recordset about to go.
        while (!rs.isEOF()) {
            const QVariant value = rs.value(0);
            if (!value.isNull())
                persons << value.toString();
            rs.MoveNext();
        }
        // The list is read: the recordset does not outlive the load, so it
        // never holds the album when the connections close.
        adodc1.Recordset = before;
    } catch (const jet::JetError&) {
        adodc1.Recordset = before;
        throw;
    }
    return persons;
}

QStringList sortedCriteriaEntries(const QStringList& values) {
    static const QString star = QStringLiteral("*");
    QStringList result;
    result.reserve(values.size() + 1);
    result << star;
    for (const QString& value : values) {
        if (value != star)
            result << value;
    }
    const auto first = result.begin() + 1;
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The album gives its values in the order of its own text collation,
    // which for most albums is the collator's order too: one comparison per
    // neighbour shows it, and the stable sort below would then leave every
    // entry where it is. Far cheaper than a sort key per entry for the
    // persons of a large album.
    if (std::adjacent_find(first, result.end(), [&collator](const QString& a, const QString& b) {
            return collator.compare(b, a) < 0;
        }) == result.end())
        return result;
    // Sorted by the collator's keys, made once per entry: they order as the
    // collator compares, and a long list is not compared text by text some
    // twenty times per entry.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(size_t(result.size() - 1));
    for (auto it = first; it != result.end(); ++it)
        keys.emplace_back(collator.sortKey(*it), it - result.begin());
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(result.size());
    sorted << star;
    for (const auto& key : keys)
        sorted << result.at(key.second);
    return sorted;
}

NDLists readUserDefinedColumns(jet::Database& daoDb, const albumdb::AlbumNames& names) {
    NDLists nd;
    jet::Recordset table(daoDb, names.table(), jet::RecordsetType::Table);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const QString name = table.fieldName(i);
        if (names.isStandardColumn(name))
            continue;
        nd.ListNutzerdefinierteFelder << name;
        nd.ListDatenTyp << QString::number(table.fieldDef(i).type);
    }
    table.close();
    return nd;
}

} // namespace album
