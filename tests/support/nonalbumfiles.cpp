/*
 * Creates the files that are no album and captures a file's state, so that a test can call
 * write(), take stateOf(), run the program and compare with a second stateOf(). The database kind
 * is made by the sqlite3 program, the others by QFile alone.
 */
#include "nonalbumfiles.h"

#include <QTest>

#include "sqliteshell.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/time.h>

namespace nonalbumfiles {

QList<QPair<const char*, Kind>> kinds() {
    return {{"empty file", Kind::Empty},
            {"SQLite file without the album table", Kind::OtherDatabase},
            {"text file", Kind::Text}};
}

void addRows() {
    QTest::addColumn<Kind>("kind");
    for (const auto& [name, kind] : kinds())
        QTest::newRow(name) << kind;
}

// The inner block closes the file before sqlite3 opens it, and the time is set last because each
// write would renew it.
bool write(const QString& path, Kind kind) {
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (kind == Kind::Text && file.write("Kein Album, nur ein Text.\r\n") < 0)
            return false;
    }
    if (kind == Kind::OtherDatabase) {
        // A text column declared NOCASE and format 0, as an earlier album's
        // would be: the conversion would find something to do.
        const QStringList out =
            sqliteshell::run(path,
                             QStringLiteral("CREATE TABLE Anders (Name TEXT COLLATE NOCASE); "
                                            "CREATE INDEX AndersName ON Anders (Name); "
                                            "INSERT INTO Anders VALUES ('x')"),
                             false);
        // These statements print nothing on success, so a line of output means failure.
        if (!out.isEmpty() || QFile(path).size() == 0)
            return false;
    }
    // Seconds since 1970: the start of 2001 in UTC.
    const timeval past[2] = {{978307200, 0}, {978307200, 0}};
    return ::utimes(QFile::encodeName(path).constData(), past) == 0;
}

// A file that cannot be examined keeps -1, which tells it from an empty one.
State stateOf(const QString& path) {
    State state;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        state.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return state;
}

} // namespace nonalbumfiles
