/*
 * Lets the test executable run again as a second program that can be killed in the middle of
 * compacting an album, and builds and fingerprints the albums that show what survived. The parent
 * passes the role and settings through environment variables. The child has to read them before
 * its normal tests start and end with the code it gets back. A digest taken before and after such
 * a run tells whether the records are still the same.
 */
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/sqlitehandles.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace dbtest {

namespace {

QString setting(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// Compacts and replaces the album as the programs do at their end. With a
// step, dies there at once (as if killed); without one, repeats until killed.
int compactChild() {
    const QString folder = setting("JETDB_FOLDER");
    const QString album = folder + QLatin1String("/vadud.mdb");
    const QString copy = folder + QLatin1String("/Newfotos.mdb");
    const int stopAt = setting("JETDB_STEP").toInt();
    // _exit ends the process without unwinding or flushing, so no destructor can tidy up the
    // half-finished step. Exit code 42 tells the parent that the step was reached, while 0 means
    // it was not.
    jet::setCompactionHook([stopAt](int step) {
        if (step == stopAt)
            _exit(42);
    });
    try {
        if (stopAt > 0) {
            jet::compactDatabase(album, copy);
            jet::replaceDatabase(copy, album);
            return 0; // the step was never reached
        }
        std::printf("ready\n");
        // Output to a pipe is buffered, so without the flush a parent waiting for this line would
        // not see it while the loop runs.
        std::fflush(stdout);
        for (;;) {
            QFile::remove(copy);
            jet::compactDatabase(album, copy);
            jet::replaceDatabase(copy, album);
        }
    } catch (const jet::JetError& e) {
        std::fprintf(stderr, "error %ld %s\n", e.number(), qPrintable(e.description()));
        return 3;
    }
}

} // namespace

int runChild() {
    const QByteArray role = qgetenv("JETDB_CHILD");
    if (role.isEmpty())
        return -1;
    if (role == "compact")
        return compactChild();
    // An unknown role ends the child with 2, distinct from -1, which means this is no child at
    // all.
    return 2;
}

std::unique_ptr<QProcess> startChild(const QString& role,
                                     const QList<QPair<QString, QString>>& settings) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JETDB_CHILD"), role);
    for (const auto& [name, value] : settings)
        env.insert(name, value);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(QCoreApplication::applicationFilePath(), {});
    process->waitForStarted(5000);
    return process;
}

void makeAlbum(const QString& path, int rows) {
    auto db = jet::Database::create(path);
    db->execute(QStringLiteral(
        "CREATE TABLE Vadud (Dateiname TEXT(255) CONSTRAINT PrimaryKey PRIMARY KEY, Jahr LONG, "
        "Ort TEXT(50), Merker BIT, Datum DATETIME, Kommentar MEMO)"));
    static const char* const places[] = {"München", "Köln", "Zürich", "Graz", ""};
    db->beginTrans();
    for (int i = 0; i < rows; ++i) {
        // For i = 7 the row gets the key +:\1997\bild00007.jpg, Zürich, False and #8/8/1997#. Days
        // stop at 28, so the date exists in every month. Every fifth place is empty and is stored
        // as Null.
        const QString place = QString::fromUtf8(places[i % 5]);
        db->execute(QStringLiteral("INSERT INTO Vadud (Dateiname, Jahr, Ort, Merker, Datum, "
                                   "Kommentar) VALUES (\"+:\\%1\\bild%2.jpg\", %1, %3, %4, "
                                   "#%5/%6/%1#, \"Kommentar Nr. %2 mit \"\"Zitat\"\"\")")
                        .arg(1990 + i % 30)
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(place.isEmpty() ? QStringLiteral("Null") : u'"' + place + u'"')
                        .arg(i % 3 == 0 ? QStringLiteral("True") : QStringLiteral("False"))
                        .arg(1 + i % 12)
                        .arg(1 + i % 28));
    }
    db->commitTrans();
}

Digest digest(const QString& path, const QString& table) {
    jet::OpenOptions options;
    options.readOnly = true;
    // Opened outside the try block: a file that cannot be opened throws to the caller, while a
    // table that cannot be read gives -1 rows.
    auto db = jet::Database::open(path, options);
    Digest result;
    try {
        jet::Statement rows(db->handle(), QStringLiteral("SELECT * FROM ") +
                                              jet::sqliteQuoted(table) +
                                              QStringLiteral(" ORDER BY 1"));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        result.rows = 0;
        while (rows.step()) {
            ++result.rows;
            for (int i = 0; i < rows.columnCount(); ++i) {
                const bool null = sqlite3_column_type(rows.get(), i) == SQLITE_NULL;
                // Null is hashed as a marker so that it differs from an empty text. The separators
                // keep "ab", "c" apart from "a", "bc".
                hash.addData(null ? QByteArrayLiteral("<null>") : rows.text(i).toUtf8());
                hash.addData(QByteArrayLiteral("\x1f"));
            }
            hash.addData(QByteArrayLiteral("\x1e"));
        }
        result.hash = hash.result();
    } catch (const jet::JetError&) {
        // A failure midway discards the partial count, so the result equals a default Digest, and
        // two failed digests compare equal.
        result.rows = -1;
        result.hash.clear();
    }
    return result;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const jet::JetError& e) {
        return e.number();
    }
    return 0;
}

} // namespace dbtest
