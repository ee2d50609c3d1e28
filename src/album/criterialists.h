#pragma once

#include "album/nd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace jet {
class Connection;
class Database;
class Recordset;
} // namespace jet

namespace albumdb {
struct AlbumNames;
} // namespace albumdb

namespace album {

struct DataControl;

// The search form's choice lists, one per criterion, in the order they are
// read.
enum class CriteriaList { Jahr, Situation, Ort, Land, SWF, Personen };

// The distinct values of each criterion's column as the album holds them: Null
// left out, every value as text (a year as its digits). TSWF begins with "*".
struct CriteriaLists {
    QStringList TJahr, TSituation, TOrt, TLand, TSWF, TPersonen;
};

// The statement that reads one list's distinct values.
QString criteriaStatement(CriteriaList list, const albumdb::AlbumNames& names);

// Runs the six statements in order on the ADO connection, each value as the
// statement's recordset would give it. pendingEvents runs now and then while
// rows are read, so the form stays responsive on a large album.
CriteriaLists readCriteriaLists(jet::Connection& adoCn, const albumdb::AlbumNames& names,
                                const std::function<void()>& pendingEvents = {});

// The further-filter dialog's persons: the album's distinct persons values
// that are not empty, Null left out, in the statement's order. The data
// control carries the recordset while its rows are read and what it carried
// before afterwards, also when the read throws jet::JetError.
QString personsStatement(const albumdb::AlbumNames& names);
QStringList readPersons(jet::Connection& adoCn, DataControl& adodc1,
                        const albumdb::AlbumNames& names);

// A criterion box's entries: "*" first, then the values sorted alphabetically
// without regard to case (umlauts beside their base letters), as the sorted
// boxes keep them.
QStringList sortedCriteriaEntries(const QStringList& values);

// The album table's columns that are none of the 13 standard columns of the
// names' language (compared without case), with their DAO type numbers.
NDLists readUserDefinedColumns(jet::Database& daoDb, const albumdb::AlbumNames& names);

} // namespace album
