#pragma once

#include "jet/error.h"
#include "jet/sqltranslate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace jet {

class SqliteConnection;

// DAO field type numbers.
namespace FieldType {
constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
              Date = 8, Text = 10, LongBinary = 11, Memo = 12, Guid = 15;
}

struct FieldDef {
    QString name;
    int type = FieldType::Text; // DAO type number
    int size = 0;               // declared size of a Text field (TEXT(n)), else 0
};

// The index of the field called name in fields, compared without case as
// Jet compares column names; -1 when there is none.
int fieldIndex(const QList<FieldDef>& fields, const QString& name);

struct TableDef {
    QString name;
    QList<FieldDef> fields; // in table order

    // The index of the column called name (without case) in fields; -1 when
    // the table has no such column.
    int fieldIndex(const QString& column) const { return jet::fieldIndex(fields, column); }
};

// A column's DAO type and size from its declared SQLite type, as the engine's
// CREATE TABLE writes it ("TEXT(50)" -> Text of 50, "BIT" -> Boolean, "LONG" ->
// Long, "DATETIME" -> Date, "MEMO" -> Memo; plain "TEXT" -> Text of 255).
FieldDef fieldDefFromDeclaredType(const QString& name, const QString& declaredType);

// An index beyond what Jet's CREATE INDEX can say: it may hold only the rows
// that meet a condition, so that only statements with that very condition can
// use it (Database::createMissingIndexes).
struct IndexDef {
    QString name;
    QStringList columns; // in order; a text column compares as the column does
    QString condition;   // Jet criteria (a WHERE clause without the word); empty: every row
};

struct OpenOptions {
    bool exclusive = false; // for this program alone
    bool readOnly = false;
    Dialect dialect = Dialect::Dao;
};

// One open album database file (an SQLite file): what DAO calls a Database and
// ADO a Connection. Opens of one program never lock each other out; an
// exclusive open fails while another program has the file open, and any open
// fails while another program holds it exclusively.
//
// Values: Yes/No columns hold -1 and 0, dates are ISO text (yyyy-mm-dd or
// yyyy-mm-dd hh:mm:ss), texts compare without case.
class Database {
public:
    // Throws JetError: FileNotFound (3024) when there is no such file,
    // CannotOpenForWriting (3051) when a writable open meets a write-protected
    // file or folder, CouldNotUse (3045) when another program holds it,
    // NotADatabase (3343) when the file is no database.
    static std::unique_ptr<Database> open(const QString& path, const OpenOptions& options = {});
    // Creates a new, empty database file; fails when the file exists
    // (DatabaseExists 3204).
    static std::unique_ptr<Database> create(const QString& path, Dialect dialect = Dialect::Dao);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const;
    bool isReadOnly() const;
    bool isExclusive() const;
    Dialect dialect() const;
    bool isOpen() const;
    void close();

    // Runs an action statement. DAO's execute skips the rows that fail (a
    // duplicate key, a text too long) and runs the rest; ADO's fails as a
    // whole and changes nothing. Returns the number of rows affected.
    // Throws JetError: ReadOnly (3027) on a read-only database,
    // CannotExecuteSelect (3065) for a SELECT, TableExists (3010) for a
    // make-table over an existing table, and SQLite's failures mapped as
    // errorFromSqlite does (3078, 3061, 3022, 3163, 3260, ...).
    int execute(const QString& jetSql);
    int recordsAffected() const;

    // Transactions, as DAO's BeginTrans/CommitTrans/Rollback. Nested calls
    // nest (savepoints). A commit that fails (Locked, 3260, while another
    // program reads the file) gives the whole transaction up and reports it,
    // as does a make-table or createMissingIndexes whose own commit fails:
    // nothing stays open for later statements to vanish into. Whether a
    // transaction is open is SQLite's word: one it ended by itself (a rule
    // that rolls back, a full disk) is over, and Rollback then has nothing
    // left to undo.
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // Creates on the table each of the indexes that the file has no index of
    // that name for, all or none, and then gathers the statistics of a table
    // that has rows afresh; returns the names it created. Throws JetError:
    // ReadOnly (3027) on a read-only database, ItemNotFound (3265) when there
    // is no such table, and SQLite's failures.
    QStringList createMissingIndexes(const QString& table, const QList<IndexDef>& indexes);
    // Gathers the statistics by which SQLite chooses among the table's
    // indexes, when it has none yet or its number of rows has since more than
    // doubled or halved (always with force); returns whether it gathered them.
    // rows: the table's rows, counted already (on a thread of its own while
    // this one did other work), else they are counted here. Throws JetError as
    // createMissingIndexes.
    bool refreshStatistics(const QString& table, bool force = false,
                           std::optional<qint64> rows = std::nullopt);

    // Files of earlier builds declare their text columns with SQLite's name
    // NOCASE (SQLite's ASCII comparison for every other program) while their
    // indexes hold the engine's order. Converts such a file, all or nothing,
    // to the engine's own collation name and rebuilds every index; returns
    // whether there was anything to convert. Until then the engine's
    // connections read such a file as those builds did. Throws JetError:
    // ReadOnly on a read-only database, InvalidOperation inside a
    // transaction, Locked while another program keeps it busy, and any
    // failure of its steps (asking the failure injector before each); the
    // file then stays as it was to the last byte.
    bool upgradeFormat();

    // What tells a record of a table from another beyond its place: SQLite's
    // rowid is given to a new record once the table's last one is deleted,
    // so a recordset writes to (or deletes) a record only while it still
    // holds, in these columns, the values it held when the recordset first
    // read it; else the write fails with DataChanged (3197), or
    // RecordIsDeleted (3167) when the place is empty. Without a declaration
    // the table's primary key stands for it, and without a key every column,
    // so that any change another program made since refuses the write.
    void setRecordIdentity(const QString& table, const QStringList& columns);
    QStringList recordIdentity(const QString& table) const;

    bool hasTable(const QString& name) const;
    QList<TableDef> tableDefs() const;
    // Throws JetError ItemNotFound / NoSuchTable when there is no such table.
    TableDef tableDef(const QString& name) const;

    // For the recordsets of this database.
    sqlite3* handle() const;
    // A connection of its own to this database's file, read-only and set up
    // as this one is, for a read on another thread. Throws JetError when the
    // file cannot be opened.
    SqliteConnection openReader() const;
    // Counts every change this connection made; recordsets use it to know
    // when their cached rows are stale.
    quint64 changeCount() const;
    void noteChange();

private:
    Database();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A workspace (DAO): a user's session in which databases are opened. The
// default workspace cannot be closed; others can, closing their databases.
class Workspace {
public:
    static Workspace& defaultWorkspace();
    static std::unique_ptr<Workspace> create(const QString& user = QStringLiteral("Admin"),
                                             const QString& password = {});
    // DAO's OpenDatabase(path, exclusive, readOnly, connect "MS Access;").
    Database* openDatabase(const QString& path, bool exclusive, bool readOnly,
                           const QString& connect = QStringLiteral("MS Access;"));
    // Closes db and frees it: the pointer is invalid afterwards.
    void closeDatabase(Database* db);
    // Closes the databases of a created workspace (their objects stay, and
    // report closed); the default workspace ignores it.
    void close();
    QString user() const { return m_user; }

private:
    explicit Workspace(QString user) : m_user(std::move(user)) {}
    QString m_user;
    std::vector<std::unique_ptr<Database>> m_databases;
};

// ADO's connection: opened by a connection string naming the file as its
// "Data Source"; keeps the list of errors of its last failing operation.
class Connection {
public:
    struct ErrorEntry {
        long number;
        QString description;
    };
    // Throws JetError as Database::open does; the error is also in errors().
    // Without a "Mode=" the open takes what the file allows, as Jet's OLE DB
    // provider does: a write-protected album opens read-only (writes then fail
    // with ReadOnly, 3027) instead of failing with CannotOpenForWriting.
    void open(const QString& connectionString);
    void close();
    bool isOpen() const { return m_db && m_db->isOpen(); }
    int execute(const QString& jetSql); // fails as a whole; error added to errors()
    Database& database();               // throws ObjectNotSet when closed
    const QList<ErrorEntry>& errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }
    void addError(const JetError& e) { m_errors.append({e.number(), e.description()}); }
    static QString dataSource(const QString& connectionString);

private:
    std::unique_ptr<Database> m_db;
    QList<ErrorEntry> m_errors;
};

// Compacts source into a new file target: the copy is complete and synced
// before target appears. Fails (JetError) when target exists (DatabaseExists)
// or source is open anywhere, in this program or another (CouldNotUse, 3045:
// the number of a file in use), or either folder is write-protected
// (CannotOpenForWriting). A write-protected source file compacts; it is
// replaceDatabase that leaves it alone.
void compactDatabase(const QString& source, const QString& target);

// Puts the compacted copy in place of the album in one atomic step (rename
// over it); at every moment one complete album file exists under the album's
// name. Throws JetError when it cannot: CannotOpenForWriting when the album or
// its folder is write-protected, CouldNotUse when either file is open or the
// album changed after this program compacted it, CorruptDatabase when the
// copy is not a whole database. A refusal leaves both files as they were.
void replaceDatabase(const QString& compacted, const QString& album);

// What a database file looks like to those who write it: it changes with
// every commit to the file, by any program.
struct WriteMark {
    qint64 counter = -1; // the file's change counter; -1 when it cannot be read
    QByteArray identity; // the file itself: inode, size and time of the last write
    bool operator==(const WriteMark&) const = default;
};
WriteMark writeMark(const QString& path);

// Whether compacting the file would give back what it holds now, page for
// page: it has no free pages, no journal of a broken write waits for it, and
// it is as `since` found it (nothing was written to it in between).
bool compactionChangesNothing(const QString& path, const WriteMark& since);

// Test seams. A failure injector is asked before every statement a database
// runs; when it returns true the statement fails with a JetError as if the
// engine had refused it. A compaction hook is called at each step of
// compactDatabase/replaceDatabase (step numbers from 1), so a test can stop
// the process there.
void setFailureInjector(std::function<bool(const QString& jetSql)> injector);
void setCompactionHook(std::function<void(int step)> hook);
// Asks the failure injector about a statement; throws JetError InjectedFailure
// when it refuses. Database::execute calls it; recordsets call it before they
// run their statements.
void askFailureInjector(const QString& jetSql);

// The steps the compaction hook sees. compactDatabase: 1 source locked, nothing
// written; 2 copy written to a temporary file beside target; 3 copy synced;
// 4 copy renamed to target; 5 target's folder synced. replaceDatabase: 6 both
// files locked and checked, copy synced; 7 copy renamed over the album; 8 the
// album's folder synced.
namespace CompactionStep {
constexpr int SourceLocked = 1, CopyWritten = 2, CopySynced = 3, TargetNamed = 4,
              TargetFolderSynced = 5, ReplaceReady = 6, Replaced = 7, AlbumFolderSynced = 8;
constexpr int Last = AlbumFolderSynced;
} // namespace CompactionStep

// Whether a file or folder is write-protected for the engine: not writable by
// this user, or carrying no write permission for anybody (a rule that holds
// for root too, like the read-only attribute of other systems).
bool isWriteProtected(const QString& path);

} // namespace jet
