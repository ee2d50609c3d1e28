#include "jet/recordset.h"

#include "jet/recordsetimpl.h"
#include "jet/recordsetvalues.h"
#include "jet/sqltranslate.h"

#include <algorithm>
#include <time.h>
#include <vector>

namespace jet {

using rs::fail;

namespace {
// Rows whose values tell the type of an expression.
constexpr long TypeProbeRows = 32;
// How often the file is asked for other programs' commits (ms).
constexpr qint64 VersionInterval = 50;
// A cache that grows beyond this is dropped rather than searched.
constexpr qsizetype CacheLimit = 4096;
// MoveNext calls after which a keyed recordset counts as walked to its end.
constexpr long WalkSteps = 256;

qint64 coarseMs() {
    struct timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
} // namespace

// ---------------------------------------------------------------------------
// Opening and closing

void Recordset::Impl::checkOpen() const {
    if (!open || !db->isOpen()) {
        fail(Err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set."));
    }
}

sqlite3* Recordset::Impl::handle() const {
    checkOpen();
    return db->handle();
}

void Recordset::Impl::openSource() {
    if (!db->isOpen())
        fail(Err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set."));
    dialect = db->dialect();
    const bool dao = dialect == Dialect::Dao;
    QString select;
    if (rs::isStatement(source)) {
        const Translation translation = translate(source, dialect);
        if (translation.kind != StatementKind::Select) {
            if (dao)
                fail(Err::InvalidOperation, QStringLiteral("Invalid operation."));
            // ADO runs an action statement and hands back a closed recordset.
            db->execute(source);
            return;
        }
        if (dao && type == RecordsetType::Table)
            fail(Err::InvalidOperation, QStringLiteral("Invalid operation."));
        select = translation.sql;
    } else {
        select = rs::tableSelect(rs::tableNameOf(source));
    }
    askFailureInjector(source);

    // DAO's snapshot and forward-only recordsets are fixed copies; ADO's static
    // cursor stays updatable.
    const bool byKey = type == RecordsetType::Table || type == RecordsetType::Dynaset ||
                       (!dao && type == RecordsetType::Snapshot);
    plan = rs::planSelect(*db, select, byKey);
    updatable = plan.keyed && !db->isReadOnly();
    notUpdatableError = db->isReadOnly() || !byKey ? Err::ReadOnly : Err::NotUpdatable;
    open = true;
    startRows();
    settle(0);
}

void Recordset::Impl::startRows() {
    if (!plan.keyed) {
        rows.start(handle(), plan.dataSql, rs::RowStore::Kind::Values);
        return;
    }
    // Records added later (elsewhere) join the set at Requery, as in DAO; this
    // recordset's own additions join at once.
    Statement last(handle(),
                   QStringLiteral("SELECT max(rowid) FROM ") + rs::quotedName(plan.table));
    last.step();
    const qint64 limit =
        sqlite3_column_type(last.get(), 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(last.get(), 0);
    rows.start(handle(), plan.keySql, rs::RowStore::Kind::Keys, plan.keysResume, limit);
    identities.clear();
    walkSteps = 0;
    walkRead = false;
    walk.clear();
}

void Recordset::Impl::release() {
    open = false;
    editMode = EditMode::None;
    buffer.clear();
    changed.clear();
    rows.clear();
    rowsStmt = Statement();
    versionStmt = Statement();
    insertStmt = Statement();
    insertSql.clear();
    writeStmt = Statement();
    writeSql.clear();
    writeBase.clear();
    collecting = false;
    collected.clear();
    collectedKeys.clear();
    updateSql.clear();
    updateChanged.clear();
    updateFields.clear();
    cache.clear();
    identities.clear();
    walk.clear();
    matchKeys.clear();
    matchCriteria.clear();
}

Recordset::Recordset(Database& db, const QString& source, RecordsetType type)
    : d(std::make_unique<Impl>()) {
    d->db = &db;
    d->source = source;
    d->type = type;
    d->openSource();
}

Recordset::~Recordset() {
    d->release();
}

bool Recordset::isOpen() const {
    return d->open && d->db->isOpen();
}

void Recordset::close() {
    d->release();
}

QString Recordset::source() const {
    return d->source;
}

RecordsetType Recordset::type() const {
    return d->type;
}

bool Recordset::updatable() const {
    return isOpen() && d->updatable;
}

// ---------------------------------------------------------------------------
// Rows and their values

void Recordset::Impl::checkRow(long row) {
    if (row < 0 || !hasRow(row))
        fail(rs::RsErr::InvalidArgument, QStringLiteral("Invalid argument."));
}

void Recordset::Impl::askOtherCommits() {
    // Asking the file costs a lock; other programs' commits are looked for at
    // most every VersionInterval ms (Jet too shows them after a while).
    const qint64 now = coarseMs();
    if (versionAskedMs < 0 || now - versionAskedMs > VersionInterval) {
        if (!versionStmt)
            versionStmt = Statement(handle(), QStringLiteral("PRAGMA data_version"));
        if (versionStmt.step())
            otherCommits = versionStmt.integer(0);
        versionStmt.reset();
        versionAskedMs = now;
    }
}

Recordset::Impl::Stamp Recordset::Impl::stamp() {
    sqlite3* h = handle();
    askOtherCommits();
    // The connection's own data version counts its own changes at once and
    // the others' as of its last read.
    unsigned int version = 0;
    sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return Stamp{db->changeCount(), version};
}

void Recordset::Impl::dropCache() {
    cache.clear();
    matchKeys.clear();
    matchCriteria.clear();
}

Recordset::Impl::RowRef Recordset::Impl::rawRow(long row) {
    if (!plan.keyed)
        return {&rows.values(row)};
    // Rows read before this connection or another changed the file are read
    // again.
    const qint64 key = rows.key(row);
    if (!walkRead && walkSteps >= WalkSteps && !plan.wholeSql.isEmpty())
        readWhole();
    if (!walk.isEmpty()) {
        // The walk's rows need only the others' commits asked for (every
        // field of every record comes here).
        askOtherCommits();
        if (walkStampNow() == walkStamp) {
            if (const int walked = walk.find(key, row); walked >= 0) {
                // The record this set holds at the key is the one it first
                // read there (knownIdentity).
                walk.handOut(walked);
                return {nullptr, &walk, walked};
            }
        } else {
            keepWalkIdentities();
            walk.clear();
        }
    }
    if (const Stamp now = stamp(); !(now == cacheStamp)) {
        cache.clear();
        cacheStamp = now;
    }
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        readRows(row);
        found = cache.constFind(key);
    }
    return found->exists ? RowRef{&found->raw} : RowRef{};
}

std::optional<qint64> Recordset::Impl::knownIdentity(qint64 key, long row) const {
    if (const auto found = identities.constFind(key); found != identities.constEnd())
        return *found;
    if (const int walked = walk.isEmpty() ? -1 : walk.find(key, row);
        walked >= 0 && walk.handedOut(walked))
        return walk.identity(walked);
    return std::nullopt;
}

void Recordset::Impl::keepWalkIdentities() {
    walk.forHandedOut([this](qint64 key, qint64 identity) {
        if (!identities.contains(key))
            identities.insert(key, identity);
    });
}

void Recordset::Impl::readRows(long row) {
    if (cache.size() > CacheLimit)
        cache.clear();
    // The row and the rows around it that are not read yet: ahead first, as
    // moves and grids mostly go forward, then behind.
    QList<qint64> keys{rows.key(row)};
    const long loaded = rows.loaded();
    for (long r = row + 1; r < loaded && r <= row + 2 * rs::RowsAtOnce; ++r) {
        if (keys.size() == rs::RowsAtOnce)
            break;
        if (!cache.contains(rows.key(r)))
            keys.append(rows.key(r));
    }
    for (long r = row - 1; r >= 0 && r >= row - 2 * rs::RowsAtOnce; --r) {
        if (keys.size() == rs::RowsAtOnce)
            break;
        if (!cache.contains(rows.key(r)))
            keys.append(rows.key(r));
    }
    if (!rowsStmt)
        rowsStmt = Statement(handle(), plan.rowsSql);
    for (int i = 0; i < rs::RowsAtOnce; ++i) {
        if (i < keys.size())
            rowsStmt.bindKey(i + 1, keys[i]);
        else
            rowsStmt.bind(i + 1, QVariant());
    }
    for (const qint64 k : keys)
        cache.insert(k, CachedRow{}); // not found: deleted since the keys were read
    // Key, fields, and the record's identity last.
    const int columns = rowsStmt.columnCount();
    sqlite3_stmt* s = rowsStmt.get();
    while (rowsStmt.step()) {
        const qint64 key = rowsStmt.integer(0);
        CachedRow& cached = cache[key];
        cached.exists = true;
        cached.raw.reserve(columns - 2);
        for (int c = 1; c < columns - 1; ++c)
            cached.raw.append(rs::rawColumn(s, c));
        // The record this set holds at the key is the one it first read there.
        if (!knownIdentity(key, -1))
            identities.insert(key, rowsStmt.integer(columns - 1));
    }
    rowsStmt.reset();
}

void Recordset::Impl::readWhole() {
    walkRead = true;
    stamp(); // the other connections' commits as of now
    // Once every key is known, the rows need not come in the set's order:
    // each goes to its key's place, and a statement that sorts is read
    // without sorting a second time.
    // (Keys read in an index's order come as they are needed: all of them
    // are read first, which costs far less than a sort.)
    if (!plan.wholeUnorderedSql.isEmpty())
        rows.count();
    const bool byKey = rows.finished() && !plan.wholeUnorderedSql.isEmpty();
    const QString& sql = byKey ? plan.wholeUnorderedSql : plan.wholeSql;
    askFailureInjector(sql);
    Statement whole(handle(), sql);
    // A table's keys are mostly dense: their places by key in an array
    // instead of a look-up in the set's hash for every row.
    const long count = rows.loaded();
    qint64 lowest = 0, highest = -1;
    for (long i = 0; byKey && i < count; ++i) {
        lowest = i == 0 ? rows.key(i) : std::min(lowest, rows.key(i));
        highest = i == 0 ? rows.key(i) : std::max(highest, rows.key(i));
    }
    std::vector<long> places;
    if (byKey && count > 0 && highest - lowest < 4 * qint64(count) + 1024) {
        places.assign(size_t(highest - lowest + 1), -1);
        for (long i = 0; i < count; ++i)
            places[size_t(rows.key(i) - lowest)] = i;
    }
    walk.read(whole, count, [&](qint64 key, long n) {
        if (!byKey)
            return n;
        if (!places.empty())
            return key < lowest || key > highest ? -1L : places[size_t(key - lowest)];
        return rows.indexOfKey(key);
    });
    walkStamp = walkStampNow();
}

QVariant Recordset::Impl::typedValue(const RowRef& raw, int field) const {
    if (plan.typeByValue.value(field))
        return raw.raw(field);
    const int type = plan.fields[field].type;
    if (raw.walk && type == FieldType::Date) {
        // A date as stored is taken from its bytes, without a string between.
        int size = 0;
        if (const char* text = raw.walk->text(raw.walkRow, field, &size)) {
            if (const QDate date = rs::storedDate(text, size); date.isValid())
                return date;
        }
    }
    return rs::fieldValue(raw.raw(field), type);
}

void Recordset::Impl::checkField(int index) const {
    if (index < 0 || index >= plan.fields.size())
        fail(Err::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

int Recordset::Impl::findField(const QString& name) const {
    return jet::fieldIndex(plan.fields, name);
}

int Recordset::Impl::fieldOrThrow(const QString& name) const {
    const int index = findField(name);
    if (index < 0)
        fail(Err::ItemNotFound, QStringLiteral("Item not found in this collection."));
    return index;
}

int Recordset::fieldCount() const {
    d->checkOpen();
    return int(d->plan.fields.size());
}

QString Recordset::fieldName(int index) const {
    d->checkOpen();
    d->checkField(index);
    return d->plan.fields[index].name;
}

int Recordset::fieldIndex(const QString& name) const {
    d->checkOpen();
    return d->findField(name);
}

FieldDef Recordset::fieldDef(int index) const {
    d->checkOpen();
    d->checkField(index);
    // An expression has no declared type: its first value that is not Null tells.
    if (d->plan.typeByValue[index]) {
        for (long row = 0; row < TypeProbeRows && d->hasRow(row); ++row) {
            const QVariant raw = d->rows.values(row).value(index);
            if (raw.isNull())
                continue;
            FieldDef& def = d->plan.fields[index];
            def.type = rs::fieldTypeOfValue(raw);
            def.size = def.type == FieldType::Text ? 255 : 0;
            break;
        }
    }
    return d->plan.fields[index];
}

QVariant Recordset::value(int index) const {
    d->checkOpen();
    d->checkField(index);
    if (d->editMode != Impl::EditMode::None)
        return d->buffer[index];
    d->requireCurrent();
    const Impl::RowRef raw = d->rawRow(d->pos);
    if (!raw)
        fail(rs::RsErr::RecordIsDeleted, QStringLiteral("Record is deleted."));
    return d->typedValue(raw, index);
}

QVariant Recordset::value(const QString& name) const {
    d->checkOpen();
    return value(d->fieldOrThrow(name));
}

// ---------------------------------------------------------------------------
// Position

void Recordset::Impl::settle(long index) {
    onDeleted = false;
    if (index < 0) {
        bof = true;
        eof = !hasRow(0);
        pos = -1;
        return;
    }
    if (!hasRow(index)) {
        eof = true;
        bof = !hasRow(0);
        pos = rows.loaded();
        reachedEnd = true;
        return;
    }
    bof = eof = false;
    pos = index;
    visited = std::max(visited, index + 1);
    if (rows.finished() && index == rows.loaded() - 1)
        reachedEnd = true;
}

void Recordset::Impl::leaveRecord() {
    if (editMode == EditMode::None)
        return;
    // ADO writes a pending change when the record is left; DAO drops it.
    if (dialect == Dialect::Ado) {
        writeEdit();
    } else {
        editMode = EditMode::None;
        buffer.clear();
        changed.clear();
    }
}

void Recordset::Impl::requireCurrent() const {
    if (bof || eof)
        rs::failNoCurrentRecord();
    if (onDeleted)
        fail(rs::RsErr::RecordIsDeleted, QStringLiteral("Record is deleted."));
}

void Recordset::Impl::requireBackward() const {
    if (type == RecordsetType::ForwardOnly) {
        fail(rs::RsErr::NotSupported,
             QStringLiteral("Operation is not supported for this type of object."));
    }
}

bool Recordset::isBOF() const {
    d->checkOpen();
    return d->bof;
}

bool Recordset::isEOF() const {
    d->checkOpen();
    return d->eof;
}

void Recordset::MoveFirst() {
    d->checkOpen();
    if (d->pos > 0 || d->eof)
        d->requireBackward();
    d->leaveRecord();
    if (d->empty())
        rs::failNoCurrentRecord();
    d->settle(0);
}

void Recordset::MoveLast() {
    d->checkOpen();
    d->leaveRecord();
    if (d->empty())
        rs::failNoCurrentRecord();
    d->settle(d->countAll() - 1);
}

void Recordset::MoveNext() {
    d->checkOpen();
    ++d->walkSteps;
    if (d->eof)
        rs::failNoCurrentRecord();
    d->leaveRecord();
    // After Delete the row that followed the deleted one has its place.
    d->settle(d->bof ? 0 : d->onDeleted ? d->pos : d->pos + 1);
}

void Recordset::MovePrevious() {
    d->checkOpen();
    d->requireBackward();
    if (d->bof)
        rs::failNoCurrentRecord();
    d->leaveRecord();
    d->settle(d->pos - 1);
}

void Recordset::Move(long rows) {
    d->checkOpen();
    if (rows < 0)
        d->requireBackward();
    if (rows == 0) {
        d->requireCurrent();
        return;
    }
    if (d->empty() || (d->bof && rows < 0) || (d->eof && rows > 0))
        rs::failNoCurrentRecord();
    d->leaveRecord();
    long base = d->bof ? -1 : d->pos;
    if (d->onDeleted && rows > 0)
        --base;
    const long target = base + rows;
    d->settle(target < 0 ? -1 : target);
}

long Recordset::RecordCount() const {
    d->checkOpen();
    // ADO's client cursor and DAO's table know their size; DAO's dynaset and
    // snapshot count the rows reached until the last one was.
    if (d->dialect == Dialect::Ado || d->type == RecordsetType::Table || d->reachedEnd)
        return d->countAll();
    if (d->empty())
        return 0;
    return std::max(d->visited, 1L);
}

long Recordset::AbsolutePosition() const {
    d->checkOpen();
    return d->bof || d->eof || d->onDeleted ? -1 : d->pos;
}

void Recordset::setAbsolutePosition(long position) {
    d->checkOpen();
    if (position < d->pos)
        d->requireBackward();
    d->checkRow(position);
    d->leaveRecord();
    d->settle(position);
}

// ---------------------------------------------------------------------------
// Bookmarks and the grid's access by row

Bookmark Recordset::bookmark() const {
    d->checkOpen();
    d->requireCurrent();
    return d->plan.keyed ? d->rows.key(d->pos) : Bookmark(d->pos);
}

void Recordset::setBookmark(Bookmark bookmark) {
    d->checkOpen();
    d->requireBackward();
    const long row = rowOf(bookmark);
    if (row < 0)
        fail(rs::RsErr::NotAValidBookmark, QStringLiteral("Not a valid bookmark."));
    d->leaveRecord();
    d->settle(row);
}

long Recordset::rowCount() {
    d->checkOpen();
    return d->countAll();
}

bool Recordset::allRowsRead() const {
    d->checkOpen();
    return d->rows.finished();
}

long Recordset::rowsRead() const {
    d->checkOpen();
    return d->rows.loaded();
}

bool Recordset::readOn() {
    d->checkOpen();
    return d->rows.readOn();
}

bool Recordset::readRestInBackground(std::function<void()> ended) {
    d->checkOpen();
    Database* db = d->db;
    return d->rows.readRestInBackground([db] { return db->openReader(); }, std::move(ended));
}

bool Recordset::readingInBackground() const {
    d->checkOpen();
    return d->rows.readingInBackground();
}

bool Recordset::hasRow(long row) {
    d->checkOpen();
    return d->hasRow(row);
}

QVariant Recordset::valueAt(long row, int index) {
    d->checkOpen();
    d->checkField(index);
    d->checkRow(row);
    if (d->editMode == Impl::EditMode::Edit && row == d->pos && !d->onDeleted)
        return d->buffer[index];
    const Impl::RowRef raw = d->rawRow(row);
    // A row deleted since it was read shows empty.
    return raw ? d->typedValue(raw, index) : QVariant();
}

void Recordset::setValueAt(long row, int index, const QVariant& value) {
    d->checkOpen();
    d->checkField(index);
    d->requireUpdatable();
    d->checkRow(row);
    if (d->editMode == Impl::EditMode::Edit && row == d->pos && !d->onDeleted) {
        d->setBufferValue(index, value);
        return;
    }
    d->leaveRecord();
    d->writeField(row, index, value);
}

Bookmark Recordset::bookmarkAt(long row) {
    d->checkOpen();
    d->checkRow(row);
    return d->plan.keyed ? d->rows.key(row) : Bookmark(row);
}

long Recordset::rowOf(Bookmark bookmark) {
    d->checkOpen();
    if (d->plan.keyed)
        return d->rows.indexOfKey(bookmark);
    return bookmark >= 0 && d->hasRow(long(bookmark)) ? long(bookmark) : -1;
}

void Recordset::Requery() {
    d->checkOpen();
    d->editMode = Impl::EditMode::None;
    d->buffer.clear();
    d->changed.clear();
    d->startRows();
    d->dropCache();
    d->visited = 0;
    d->reachedEnd = false;
    d->noMatch = false;
    d->settle(0);
}

} // namespace jet
