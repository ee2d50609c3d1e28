#include "database.h"

#include "dbfiles.h"
#include "dbformat.h"
#include "dbimpl.h"
#include "sqlfunctions.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace jet {

namespace {

// Long enough for another program's single write to finish; short enough that a
// program that really holds the album is reported instead of hanging.
constexpr int kBusyTimeoutMs = 5000;

JetError writeProtectedError(const QString& path) {
    return JetError(Err::CannotOpenForWriting,
                    QStringLiteral("The Microsoft Jet database engine cannot open the file '%1'.  "
                                   "It is already opened exclusively by another user, or you need "
                                   "permission to view its data.")
                        .arg(path));
}

JetError notADatabaseError(const QString& path) {
    return JetError(Err::NotADatabase,
                    QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

// Sets up a fresh connection as every statement of the engine expects it.
void configure(sqlite3* db, Dialect dialect) {
    sqlite3_extended_result_codes(db, 1);
    // The translator writes string literals itself; a double-quoted word must
    // be a name, never a literal by accident.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    registerJetFunctions(db, dialect);
}

} // namespace

void Database::Impl::ensureOpen() const {
    if (!connection)
        throw JetError(Err::ObjectNotSet,
                       QStringLiteral("Object variable or With block variable not set."));
}

void Database::Impl::run(const char* sql) const {
    ensureOpen();
    connection.run(sql);
}

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database() {
    close();
}

std::unique_ptr<Database> Database::open(const QString& path, const OpenOptions& options) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        throw JetError(Err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!options.readOnly && (isWriteProtected(path) || isWriteProtected(detail::folderOf(path))))
        throw writeProtectedError(path);

    std::unique_ptr<Database> database(new Database);
    Impl& d = *database->d;
    d.path = path;
    d.dialect = options.dialect;
    d.readOnly = options.readOnly;
    d.exclusive = options.exclusive;
    d.lock = detail::FileLock::acquire(path, options.exclusive);

    const int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    try {
        d.connection = SqliteConnection(path, flags);
    } catch (const JetError&) {
        throw options.readOnly ? JetError(Err::CannotOpenForWriting,
                                          QStringLiteral("The Microsoft Jet database engine "
                                                         "cannot open the file '%1'.")
                                              .arg(path))
                               : writeProtectedError(path);
    }
    configure(d.db(), options.dialect);
    try {
        // Rollback journal beside the file only while writing; commits reach
        // the disk before they count.
        d.run("PRAGMA foreign_keys = OFF");
        if (!options.readOnly) {
            d.run("PRAGMA journal_mode = DELETE");
            d.run("PRAGMA synchronous = FULL");
        }
        // Reads the first page: a file that is not a database fails here.
        d.run("SELECT count(*) FROM sqlite_master");
        detail::matchFileFormat(d.db());
    } catch (const JetError& e) {
        database->close();
        if (e.number() == Err::NotADatabase)
            throw notADatabaseError(path);
        if (e.number() == Err::Locked)
            throw detail::inUseError(path);
        throw;
    }
    return database;
}

std::unique_ptr<Database> Database::create(const QString& path, Dialect dialect) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            throw JetError(Err::DatabaseExists, QStringLiteral("Database already exists."));
        if (errno == ENOENT || errno == ENOTDIR)
            throw JetError(Err::InvalidPath,
                           QStringLiteral("'%1' isn't a valid path.").arg(detail::folderOf(path)));
        throw writeProtectedError(path);
    }
    ::close(fd);
    OpenOptions options;
    options.dialect = dialect;
    auto database = open(path, options);
    // Writes the first page, so the new file is a database for every reader.
    const QByteArray format =
        "PRAGMA user_version = " + QByteArray::number(detail::FileFormat::Current);
    database->d->run(format.constData());
    compareEarlierTextLikeJet(database->d->db(), false);
    return database;
}

SqliteConnection Database::openReader() const {
    d->ensureOpen();
    SqliteConnection reader(d->path, SQLITE_OPEN_READONLY);
    configure(reader.get(), d->dialect);
    return reader;
}

QString Database::path() const {
    return d->path;
}

bool Database::isReadOnly() const {
    return d->readOnly;
}

bool Database::isExclusive() const {
    return d->exclusive;
}

Dialect Database::dialect() const {
    return d->dialect;
}

bool Database::isOpen() const {
    return d->db() != nullptr;
}

void Database::close() {
    if (!d->db())
        return;
    // What was not committed is given up, as when the engine closes.
    if (d->depth() > 0 || !sqlite3_get_autocommit(d->db()))
        d->rollbackAll();
    // Recordsets may still hold statements; the connection goes when they do.
    d->connection.close();
    d->lock.reset();
}

int Database::recordsAffected() const {
    return d->recordsAffected;
}

int Database::Impl::depth() {
    if (connection && sqlite3_get_autocommit(db()))
        transactionDepth = 0;
    return transactionDepth;
}

void Database::Impl::rollbackAll() {
    if (!sqlite3_get_autocommit(db()))
        connection.tryRun("ROLLBACK");
    transactionDepth = 0;
    ++changes;
}

void Database::Impl::release(const QByteArray& savepoint) {
    const QByteArray sql = "RELEASE " + savepoint;
    const int rc = connection.tryRun(sql.constData());
    if (rc == SQLITE_OK)
        return;
    const JetError error = errorFromSqlite(db(), rc);
    rollbackAll();
    throw error;
}

void Database::Impl::asWhole(const char* savepoint, const std::function<void()>& work) {
    // Outside a transaction the savepoint is the transaction, and a failure
    // ends it with a plain rollback, which (unlike releasing the savepoint)
    // leaves the file as it was to the last byte.
    const bool outermost = sqlite3_get_autocommit(db()) != 0;
    const QByteArray name(savepoint);
    run(QByteArray("SAVEPOINT " + name).constData());
    try {
        work();
    } catch (...) {
        if (outermost || sqlite3_get_autocommit(db())) {
            rollbackAll();
        } else {
            const QByteArray undo = "ROLLBACK TO " + name + "; RELEASE " + name;
            if (connection.tryRun(undo.constData()) != SQLITE_OK)
                rollbackAll();
            depth();
        }
        throw;
    }
    release(name);
}

namespace {
JetError noTransactionError() {
    return JetError(Err::NoTransaction,
                    QStringLiteral("You tried to commit or rollback a transaction without first "
                                   "beginning a transaction."));
}

QByteArray levelName(int level) {
    return "jet_trans_" + QByteArray::number(level);
}
} // namespace

void Database::beginTrans() {
    d->ensureOpen();
    const int level = d->depth() + 1;
    d->run(QByteArray("SAVEPOINT " + levelName(level)).constData());
    d->transactionDepth = level;
}

void Database::commitTrans() {
    d->ensureOpen();
    const int level = d->depth();
    if (level == 0)
        throw noTransactionError();
    d->release(levelName(level));
    d->transactionDepth = level - 1;
}

void Database::rollback() {
    d->ensureOpen();
    if (d->transactionDepth == 0)
        throw noTransactionError();
    const int level = d->depth();
    if (level <= 1) {
        // The outermost level ends the transaction without a commit: releasing
        // a savepoint there would commit, and an empty commit still rewrites
        // the file's header (its change counters). A transaction SQLite has
        // already ended has nothing left to give up.
        d->rollbackAll();
        return;
    }
    const QByteArray name = levelName(level);
    const QByteArray sql = "ROLLBACK TO " + name + "; RELEASE " + name;
    const int rc = d->connection.tryRun(sql.constData());
    if (rc != SQLITE_OK) {
        const JetError error = errorFromSqlite(d->db(), rc);
        d->rollbackAll();
        throw error;
    }
    d->transactionDepth = level - 1;
    noteChange();
}

bool Database::inTransaction() const {
    return d->connection && !sqlite3_get_autocommit(d->db());
}

sqlite3* Database::handle() const {
    return d->db();
}

quint64 Database::changeCount() const {
    return d->changes;
}

void Database::noteChange() {
    ++d->changes;
}

} // namespace jet
