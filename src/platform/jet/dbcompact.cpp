#include "database.h"
#include "dbfiles.h"
#include "dbformat.h"
#include "dblock.h"
#include "sqlfunctions.h"
#include "sqlitehandles.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace jet {

namespace {

std::mutex& compactionMutex() {
    static std::mutex m;
    return m;
}

std::function<void(int)>& compactionHook() {
    static std::function<void(int)> hook;
    return hook;
}

void reachStep(int step) {
    std::function<void(int)> hook;
    {
        std::lock_guard guard(compactionMutex());
        hook = compactionHook();
    }
    if (hook)
        hook(step);
}

// What each compacted copy of this process was made from: the album's file and
// its change counter at that moment. A copy whose album has changed since must
// not replace it, or the change would be lost.
struct CopyOrigin {
    QString source;
    qint64 counter = -1;
    QByteArray copyIdentity; // the copy's own file, not a later one of its name
};

QHash<QString, CopyOrigin>& copyOrigins() {
    static QHash<QString, CopyOrigin> origins;
    return origins;
}

bool pathExists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A file's identity: inode numbers are reused at once, so with size and time.
QByteArray identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qulonglong(st.st_ino)) + ':' +
           QByteArray::number(qint64(st.st_size)) + ':' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

JetError protectedError(const QString& path) {
    return JetError(Err::CannotOpenForWriting,
                    QStringLiteral("The Microsoft Jet database engine cannot open the file '%1'.  "
                                   "It is write-protected.")
                        .arg(path));
}

JetError fileError(const QString& what, const QString& path, int error) {
    if (error == EACCES || error == EPERM || error == EROFS)
        return protectedError(path);
    return JetError(Err::DiskError, QStringLiteral("Disk or network error: cannot %1 '%2' (%3).")
                                        .arg(what, path, QString::fromLocal8Bit(strerror(error))));
}

void requireFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw JetError(Err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
}

// A connection for the compaction's own reads, with the engine's collation,
// which the copied indexes need. Writable where it may be, so that a journal a
// killed writer left is rolled back before the file is copied.
SqliteConnection readConnection(const QString& path) {
    const int flags = isWriteProtected(path) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    SqliteConnection connection(path, flags);
    sqlite3_extended_result_codes(connection.get(), 1);
    registerJetFunctions(connection.get(), Dialect::Dao);
    try {
        detail::matchFileFormat(connection.get());
    } catch (const JetError&) {
        // Not a database: the step that reads it says so.
    }
    return connection;
}

void vacuumInto(const QString& source, const QString& copy) {
    const SqliteConnection connection = readConnection(source);
    try {
        Statement vacuum(connection.get(), QStringLiteral("VACUUM INTO ?1"), {copy});
        vacuum.run();
    } catch (const JetError& error) {
        if (error.number() == Err::NotADatabase)
            throw JetError(Err::NotADatabase,
                           QStringLiteral("Unrecognized database format '%1'.").arg(source));
        throw;
    }
}

// A copy that is not a whole database must never take the album's place.
JetError corruptError(const QString& path) {
    return JetError(Err::CorruptDatabase,
                    QStringLiteral("Cannot open database '%1'.  It may not be a database, or "
                                   "the file may be corrupt.")
                        .arg(path));
}

// Whether the file is a whole database, every page's structure looked at.
void requireIntact(const QString& path) {
    const SqliteConnection connection = readConnection(path);
    QString verdict;
    try {
        Statement check(connection.get(), QStringLiteral("PRAGMA quick_check"));
        if (check.step())
            verdict = check.text(0);
    } catch (const JetError&) {
    }
    if (verdict != QLatin1String("ok"))
        throw corruptError(path);
}

quint32 bigEndian(const unsigned char* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Whether the file holds, to its last byte, the pages its header counts.
bool wholeToItsLastPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(100);
    if (bytes.size() < 100 || !bytes.startsWith(QByteArrayView("SQLite format 3", 16)))
        return false;
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.constData());
    const quint32 pageSize = h[16] == 0 && h[17] == 1 ? 65536u : (quint32(h[16]) << 8) | h[17];
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // The header's page count holds only where it was written with the
    // file's present change counter.
    const quint32 pages = bigEndian(h + 28);
    if (pages == 0 || bigEndian(h + 92) != bigEndian(h + 24))
        return false;
    return file.size() == qint64(pages) * pageSize;
}

// The check of a copy this process made and synced, and that is the same
// file since (a write to it would have changed its identity): SQLite
// reported every page of it written and the disk took them, so what is left
// to see is that it is whole to its last page and its schema reads. Parsing
// every page again (quick_check) cost half as much as making the copy.
void requireWholeCopy(const QString& path) {
    bool whole = wholeToItsLastPage(path);
    if (whole) {
        try {
            const SqliteConnection connection = readConnection(path);
            Statement schema(connection.get(),
                             QStringLiteral("SELECT count(*) FROM sqlite_schema"));
            whole = schema.step() && schema.integer(0) > 0;
        } catch (const JetError&) {
            whole = false;
        }
    }
    if (!whole)
        throw corruptError(path);
}

} // namespace

void setCompactionHook(std::function<void(int step)> hook) {
    std::lock_guard guard(compactionMutex());
    compactionHook() = std::move(hook);
}

void compactDatabase(const QString& source, const QString& target) {
    requireFile(source);
    if (pathExists(target))
        throw JetError(Err::DatabaseExists, QStringLiteral("Database already exists."));
    const QString targetFolder = detail::folderOf(target);
    if (isWriteProtected(detail::folderOf(source)))
        throw protectedError(source);
    if (isWriteProtected(targetFolder))
        throw protectedError(target);
    // Compaction needs the file for itself: any open, in this program or
    // another, refuses it (3045, as Jet reports a file in use).
    if (detail::FileLock::heldHere(source))
        throw detail::inUseError(source);
    const auto lock = detail::FileLock::acquire(source, true);
    reachStep(CompactionStep::SourceLocked);

    const qint64 counter = detail::changeCounter(source);
    // A copy a killed compaction left behind goes first; the name is ours.
    const QString copy = target + QLatin1String(".compacting");
    ::unlink(QFile::encodeName(copy).constData());
    try {
        // SQLite follows a link at the copy's name: the name is claimed first
        // with a new regular file (O_EXCL creates, never follows), which the
        // copy then fills, as it is empty.
        const int claim = ::open(QFile::encodeName(copy).constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (claim < 0)
            throw fileError(QStringLiteral("create"), copy, errno);
        ::close(claim);
        vacuumInto(source, copy);
        reachStep(CompactionStep::CopyWritten);
        detail::syncFile(copy);
        reachStep(CompactionStep::CopySynced);
        if (!detail::renameNoReplace(copy, target)) {
            const int error = errno;
            if (error == EEXIST)
                throw JetError(Err::DatabaseExists, QStringLiteral("Database already exists."));
            throw fileError(QStringLiteral("rename to"), target, error);
        }
    } catch (...) {
        ::unlink(QFile::encodeName(copy).constData());
        throw;
    }
    reachStep(CompactionStep::TargetNamed);
    detail::syncFolder(targetFolder);
    reachStep(CompactionStep::TargetFolderSynced);

    std::lock_guard guard(compactionMutex());
    copyOrigins().insert(QFileInfo(target).canonicalFilePath(),
                         {QFileInfo(source).canonicalFilePath(), counter, identityOf(target)});
}

WriteMark writeMark(const QString& path) {
    return {detail::changeCounter(path), identityOf(path)};
}

bool compactionChangesNothing(const QString& path, const WriteMark& since) {
    if (since.counter < 0 || since.identity.isEmpty())
        return false;
    // A journal left by a broken write would be rolled back by the next
    // open; the file's header does not tell yet what the album holds.
    for (const char* side : {"-journal", "-wal"}) {
        struct stat st {};
        if (::stat(QFile::encodeName(path + QLatin1String(side)).constData(), &st) == 0 &&
            st.st_size > 0)
            return false;
    }
    return detail::freePageCount(path) == 0 && writeMark(path) == since;
}

void replaceDatabase(const QString& compacted, const QString& album) {
    requireFile(compacted);
    const QString albumFolder = detail::folderOf(album);
    const bool albumExists = pathExists(album);
    // A protected album stays as it is, as a file with the read-only attribute
    // cannot be deleted to make room for the copy.
    if (isWriteProtected(albumFolder))
        throw protectedError(album);
    if (albumExists && isWriteProtected(album))
        throw protectedError(album);
    if ((albumExists && detail::FileLock::heldHere(album)) || detail::FileLock::heldHere(compacted))
        throw detail::inUseError(albumExists && detail::FileLock::heldHere(album) ? album
                                                                                  : compacted);
    const auto albumLock = albumExists ? detail::FileLock::acquire(album, true) : nullptr;
    const auto copyLock = detail::FileLock::acquire(compacted, true);
    // The replaced file's pages leave the system's cache when its last
    // descriptor closes (20-30 ms for an album of 100,000 records, more for
    // a larger one): that last descriptor is this one, closed on a thread of
    // its own once the copy has its name, so that the program does not wait
    // for it.
    struct ReplacedFile {
        int fd = -1;
        bool replaced = false;
        ~ReplacedFile() {
            if (fd < 0)
                return;
            if (replaced) {
                try {
                    std::thread([fd = fd] { ::close(fd); }).detach();
                    return;
                } catch (const std::system_error&) {
                    // No thread to be had: closed here, as before.
                }
            }
            ::close(fd);
        }
    } replacedFile{albumExists ? ::open(QFile::encodeName(album).constData(), O_RDONLY | O_CLOEXEC)
                               : -1};

    const QString copyKey = QFileInfo(compacted).canonicalFilePath();
    CopyOrigin origin;
    {
        std::lock_guard guard(compactionMutex());
        origin = copyOrigins().value(copyKey);
    }
    const bool ownCopy = !origin.source.isEmpty() && origin.copyIdentity == identityOf(compacted);
    if (albumExists && ownCopy && origin.source == QFileInfo(album).canonicalFilePath() &&
        detail::changeCounter(album) != origin.counter)
        throw JetError(
            Err::CouldNotUse,
            QStringLiteral("Could not use '%1'; it changed after it was compacted.").arg(album));
    // A copy of unknown making, or one changed since, has every page looked at.
    if (ownCopy)
        requireWholeCopy(compacted);
    else
        requireIntact(compacted);
    detail::syncFile(compacted);
    reachStep(CompactionStep::ReplaceReady);

    // One step: the album's name points at the old file or at the whole copy.
    if (::rename(QFile::encodeName(compacted).constData(), QFile::encodeName(album).constData()) !=
        0)
        throw fileError(QStringLiteral("rename to"), album, errno);
    replacedFile.replaced = true;
    reachStep(CompactionStep::Replaced);
    detail::syncFolder(albumFolder);
    reachStep(CompactionStep::AlbumFolderSynced);

    std::lock_guard guard(compactionMutex());
    copyOrigins().remove(copyKey);
}

} // namespace jet
