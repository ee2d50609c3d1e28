#include "jet/recordsetinsertcolumns.h"
#include "jet/recordsetstmt.h"
#include "jet/rowbatch.h"
#include "jet/sqlitehandles.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace jet {

namespace {

// Rows in one INSERT: enough that a statement's start and end no longer
// count, few enough that SQLite's limit on parameters is far.
constexpr qsizetype kRowsPerStatement = 200;

} // namespace

struct RowBatch::Impl {
    Database* db = nullptr;
    Refused refused;
    QList<FieldDef> fields; // the field of each value, in order
    QString head;           // INSERT INTO table (columns) VALUES
    QString row;            // (?, ?, ...)
    QString oneRow;         // the INSERT of one row, as the failure injector sees it
    qsizetype perStatement = kRowsPerStatement;
    Statement full;          // the INSERT of perStatement rows
    QList<QVariant> waiting; // the converted values of the rows not yet written
    qsizetype written = 0;   // rows handed over before the waiting ones

    Statement prepare(qsizetype rows) const {
        QString sql = head;
        for (qsizetype i = 0; i < rows; ++i) {
            if (i > 0)
                sql += QStringLiteral(", ");
            sql += row;
        }
        return Statement(db->handle(), sql);
    }
    // Runs st with the values of rows rows from waiting[first]; the
    // statement writes them all or none.
    void run(Statement& st, qsizetype first, qsizetype rows) {
        const qsizetype columns = fields.size();
        // Texts and blobs stay here until the statement is reset: SQLite
        // reads them where they are instead of copying each.
        std::vector<QByteArray> bytes;
        bytes.reserve(size_t(rows * columns));
        struct Binder {
            sqlite3_stmt* stmt;
            int index;
            std::vector<QByteArray>& bytes;
            void null() { sqlite3_bind_null(stmt, index); }
            void integer(qint64 n) { sqlite3_bind_int64(stmt, index, n); }
            void real(double d) { sqlite3_bind_double(stmt, index, d); }
            void blob(const QByteArray& b) {
                bytes.push_back(b);
                sqlite3_bind_blob64(stmt, index, bytes.back().constData(), sqlite3_uint64(b.size()),
                                    SQLITE_STATIC);
            }
            void text(const QByteArray& t) {
                bytes.push_back(t);
                sqlite3_bind_text64(stmt, index, bytes.back().constData(), sqlite3_uint64(t.size()),
                                    SQLITE_STATIC, SQLITE_UTF8);
            }
        };
        st.reset();
        try {
            for (qsizetype i = 0; i < rows * columns; ++i)
                storeValue(waiting[first * columns + i], Binder{st.get(), int(i) + 1, bytes});
            st.step();
        } catch (...) {
            st.reset();
            throw;
        }
        st.reset();
    }
    void writeWaiting();
};

void RowBatch::Impl::writeWaiting() {
    const qsizetype columns = fields.size();
    const qsizetype rows = waiting.size() / columns;
    if (rows == 0)
        return;
    sqlite3* handle = db->handle();
    const bool inTransaction = !sqlite3_get_autocommit(handle);
    // Whatever happens, the rows go: the caller hears of those the table
    // did not take, and a failure ends the batch.
    struct Done {
        Impl& d;
        qsizetype rows;
        ~Done() {
            d.waiting.clear();
            d.written += rows;
            d.db->noteChange();
        }
    } done{*this, rows};
    try {
        if (rows == perStatement) {
            if (!full)
                full = prepare(perStatement);
            run(full, 0, rows);
        } else {
            Statement rest = prepare(rows);
            run(rest, 0, rows);
        }
        return;
    } catch (const JetError&) {
        // A failure that ended the caller's transaction (a full disk, an
        // error of the file) leaves nothing to go on with.
        if (inTransaction && sqlite3_get_autocommit(handle))
            throw;
    }
    // A refused row took its statement's rows back with it: each row on its
    // own now, so that only the refused ones stay out.
    Statement one = prepare(1);
    for (qsizetype i = 0; i < rows; ++i) {
        try {
            run(one, i, 1);
        } catch (const JetError& e) {
            if (inTransaction && sqlite3_get_autocommit(handle))
                throw;
            refused(written + i, waiting.mid(i * columns, columns), e);
        }
    }
}

RowBatch::RowBatch(Database& db, const QString& table, const QStringList& columns, Refused refused)
    : d(std::make_unique<Impl>()) {
    rs::InsertColumns target = rs::insertColumns(db, table, columns);
    if (columns.isEmpty())
        rs::fail(rs::RsErr::InvalidArgument, QStringLiteral("Invalid argument."));
    d->fields = std::move(target.fields);
    d->db = &db;
    d->refused = std::move(refused);
    d->head = std::move(target.head);
    d->row = std::move(target.row);
    d->oneRow = d->head + d->row;
    const int limit = sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    d->perStatement = std::clamp<qsizetype>(limit / columns.size(), 1, kRowsPerStatement);
    d->waiting.reserve(d->perStatement * columns.size());
}

RowBatch::~RowBatch() = default;

void RowBatch::add(const QList<QVariant>& values) {
    rs::checkRow(*d->db, values.size(), d->fields.size());
    // Every value is converted before the row is taken: a refused value
    // leaves the batch as it was.
    const qsizetype before = d->waiting.size();
    try {
        for (qsizetype i = 0; i < values.size(); ++i)
            d->waiting.append(rs::storedValue(values[i], d->fields[i]));
        askFailureInjector(d->oneRow);
    } catch (...) {
        d->waiting.resize(before);
        throw;
    }
    if (d->waiting.size() >= d->perStatement * d->fields.size())
        d->writeWaiting();
}

void RowBatch::write() {
    rs::checkOpen(*d->db);
    d->writeWaiting();
}

} // namespace jet
