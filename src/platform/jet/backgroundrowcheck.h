#pragma once

// A Jet SELECT run on a thread of its own, through a read-only connection of
// its own, while the program's thread does other work: whether it gives a
// row, and its first column there as a whole number. For a check or a count that passes over a
// whole album (a million records take a few hundred milliseconds) and whose answer is needed only
// later.

#include "jet/database.h"

#include <QString>

#include <future>
#include <optional>

namespace jet {

class BackgroundRowCheck {
public:
    // Starts the statement. Throws JetError when it is no SELECT, the failure
    // injector refuses it or the file cannot be opened a second time, and
    // std::system_error when no thread can be had: nothing runs then.
    BackgroundRowCheck(const Database& db, const QString& jetSql);
    // Waits for the statement's end.
    ~BackgroundRowCheck();
    BackgroundRowCheck(const BackgroundRowCheck&) = delete;
    BackgroundRowCheck& operator=(const BackgroundRowCheck&) = delete;

    // Wait for the answer and throw the statement's JetError; once only, one
    // of them. firstRow: the first column of the first row as SQLite turns
    // it into a whole number; none when there is no row.
    bool hasRow();
    std::optional<qint64> firstRow();

private:
    std::future<std::optional<qint64>> m_answer;
};

} // namespace jet
