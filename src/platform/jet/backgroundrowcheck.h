#pragma once

// A Jet SELECT run on a thread of its own, through a read-only connection of
// its own, while the program's thread does other work: whether it gives a
// row. For a check that passes over a whole album (a million records take a
// few hundred milliseconds) and whose answer is needed only later.

#include "jet/database.h"

#include <QString>

#include <future>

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

    // Waits for the answer; throws the statement's JetError. Once only.
    bool hasRow();

private:
    std::future<bool> m_answer;
};

} // namespace jet
