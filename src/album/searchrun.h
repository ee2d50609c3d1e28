#pragma once

#include "jet/error.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace jet {
class Connection;
class Database;
class Recordset;
} // namespace jet

namespace album {

// Where a search puts its result: the list window's result set, bound to its
// data control and grid.
struct ResultList {
    // Opens the statement on the search's connection as the new result set
    // and binds it. Throws jet::JetError when it cannot be opened; the former
    // result set then stays as it was.
    std::function<void(const QString& sql)> bind;
    // The bound result set, or nullptr.
    std::function<jet::Recordset*()> resultSet;

    bool isSet() const { return bind && resultSet; }
};

// A result list of its own for a search form that has no list window: it
// keeps the result set on the connection (a static cursor on a read-only
// album, else a dynamic one).
class OwnResultList {
public:
    OwnResultList(jet::Connection& adoCn, const bool& lesemodus);
    ~OwnResultList();
    ResultList list();
    void close();

private:
    jet::Connection& m_cn;
    const bool& m_lesemodus;
    std::unique_ptr<jet::Recordset> m_rs;
};

// The test-open of a search statement on the DAO database: only one SELECT
// statement may run (an edited statement that does anything else is refused
// without running), and it must open. The error, or nothing when it opened.
std::optional<jet::JetError> testOpen(jet::Database* daoDb, const QString& sql);
// The message of a refused test-open.
QString testOpenMessage(const QString& sql, const jet::JetError& error);
// The message of one entry of the connection's error list.
QString connectionErrorMessage(long number, const QString& description);

// The result check: 0 when the search goes on to the viewer (the result holds
// records and recordCount their number, -1 while they are not all read, or
// the album is empty), 1 when the
// result is empty and the user was told (text 2182 in the differences mode,
// else texts 2179 to 2181). resultSet may be nullptr (nothing opened).
int CheckResultEmpty(jet::Recordset* resultSet, bool differenzen, bool datenbankLeer,
                     qint32& recordCount);

// Runs a search statement: test-open, the new result set opened and bound,
// the result checked. Every message goes through the dialog service; the
// mouse pointer is the hourglass while the statement runs.
class SearchRun {
public:
    enum class Outcome {
        Refused, // the test-open failed: nothing changed, the message was shown
        Empty,   // nothing found (and the user told): the search form stays
        Found    // the result is bound: on to the viewer
    };
    struct Context {
        jet::Database* daoDb = nullptr;
        jet::Connection* adoCn = nullptr;
        ResultList resultList;
        bool differenzen = false;
        bool datenbankLeer = false;
    };

    explicit SearchRun(Context context) : m_context(std::move(context)) {}
    Outcome run(const QString& sql, qint32& recordCount);

private:
    Context m_context;
};

} // namespace album
