// libFuzzer target over the Jet SQL tokenizer and translator: any text in, a
// clear error (JetError) or a statement out. A statement out is one SQLite
// statement, never two: SQLite prepares it (or refuses it, as it may name
// tables that do not exist) and nothing of the text is left after it. The
// same holds for criteria (FindFirst, the indexes' conditions) inside a WHERE.
//
// Every build runs it once over fuzz-seeds/; tools/fuzz.sh fuzz_jetsql
// fuzzes it, guided by the keywords in fuzz-seeds/jet.dict.

#include "jet/error.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "jet/sqltokenizer.h"
#include "jet/sqltranslate.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// An album table, so that many statements out prepare through to the end.
sqlite3* connection() {
    static jet::SqliteConnection db = [] {
        jet::SqliteConnection c(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE);
        sqlite3_db_config(c.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(c.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        jet::registerJetFunctions(c.get(), jet::Dialect::Dao);
        c.run("CREATE TABLE Vadud (Merker BIT, Jahr LONG, Situation TEXT(255) COLLATE jet_text, "
              "Ort TEXT(255) COLLATE jet_text, Dateiname TEXT(255) COLLATE jet_text, DDatum "
              "DATETIME, Kommentar LONGTEXT COLLATE jet_text)");
        return c;
    }();
    return db.get();
}

// The text must be one SQLite statement: prepared with nothing after it, and
// one that only reads when it was a SELECT (a search the user edited is
// test-opened as a SELECT before it runs).
void oneStatement(const QString& sql, const char* what, bool reads) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(connection(), utf8.constData(), int(utf8.size()), &stmt, &tail);
    const bool writes = stmt && !sqlite3_stmt_readonly(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK || !tail)
        return;
    if (reads && writes) {
        std::fprintf(stderr, "%s writes: %s\n", what, utf8.constData());
        std::abort();
    }
    for (const char* p = tail; p < utf8.constData() + utf8.size(); ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') {
            std::fprintf(stderr, "%s holds more than one statement: %s\n", what, utf8.constData());
            std::abort();
        }
    }
}

void translateAll(const QString& text, jet::Dialect dialect) {
    try {
        const jet::Translation t = jet::translate(text, dialect);
        if (t.sql.isEmpty()) {
            std::fprintf(stderr, "an empty statement for: %s\n", qPrintable(text));
            std::abort();
        }
        oneStatement(t.sql, "the statement",
                     t.kind == jet::StatementKind::Select ||
                         t.kind == jet::StatementKind::SelectInto);
    } catch (const jet::JetError& e) {
        if (e.description().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        jet::sql::tokenize(text);
    } catch (const jet::JetError&) {
    }
    translateAll(text, jet::Dialect::Dao);
    translateAll(text, jet::Dialect::Ado);
    try {
        const QString where = jet::translateCriteria(text, jet::Dialect::Dao);
        oneStatement(QStringLiteral("SELECT * FROM Vadud WHERE (") + where + u')', "the criteria",
                     true);
    } catch (const jet::JetError&) {
    }
    jet::isSingleSelect(text);
    return 0;
}
