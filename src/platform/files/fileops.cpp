#include "files/fileops.h"

#include "files/systemfile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform::files {

using detail::Fd;
using detail::systemMessage;

namespace {

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

MoveResult moveFailed(int error) {
    return {MoveStatus::Failed, systemMessage(error)};
}

CopiedFile identity(const struct stat& st) {
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool same(const CopiedFile& a, const CopiedFile& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

CopyResult copyFailed(int error) {
    return {CopyStatus::Failed, systemMessage(error)};
}

// Writes all of in to out; returns errno or 0. The kernel copies the bytes
// itself where it can (no trip through this process, shared extents on file
// systems that have them); otherwise they go through a buffer.
int copyContent(int in, int out) {
    for (bool first = true;; first = false) {
        const ssize_t put = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (put == 0)
            return 0;
        if (put > 0)
            continue;
        if (errno == EINTR)
            continue;
        // Not between these files (other file systems on older kernels, a
        // file system without it): the buffer, from where the kernel stopped.
        if (first && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
            break;
        return errno;
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

// The new names are in place already; a folder whose entries cannot be
// flushed leaves nothing a caller could act on, so its failure is not
// reported.
void syncFolders(const QString& a, const QString& b) {
    const QString first = folderOf(a), second = folderOf(b);
    detail::syncFolder(first);
    if (second != first)
        detail::syncFolder(second);
}

MoveResult moveAcrossFileSystems(const QString& from, const QString& to,
                                 const struct stat& source) {
    if (!S_ISREG(source.st_mode))
        return moveFailed(EXDEV);
    const CopyResult copy = copyFile(from, to);
    switch (copy.status) {
    case CopyStatus::Copied:
        break;
    case CopyStatus::TargetExists:
    case CopyStatus::SameFile:
        return {MoveStatus::TargetExists, {}};
    case CopyStatus::SourceMissing:
        return {MoveStatus::SourceMissing, {}};
    case CopyStatus::TargetWriteProtected:
    case CopyStatus::Failed:
        return {MoveStatus::Failed, copy.error};
    }
    // The copy is whole and synced under its name before the source goes;
    // when the source cannot go, the copy goes again, so that one file
    // stays, where it was.
    if (::unlink(QFile::encodeName(from).constData()) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(to).constData());
        detail::syncFolder(folderOf(to));
        return moveFailed(error);
    }
    detail::syncFolder(folderOf(from));
    return {MoveStatus::Moved, {}};
}

} // namespace

bool isWriteProtected(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return detail::writeProtected(st);
}

std::optional<FileFacts> readFileFacts(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return fileFacts(st);
}

FileFacts fileFacts(const struct stat& st) {
    const qint64 msecs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return FileFacts{qint64(st.st_size), QDateTime::fromMSecsSinceEpoch(msecs)};
}

std::optional<QDate> readModifiedDay(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return changeDay(st);
}

QDate changeDay(const struct stat& st) {
    // localtime_r takes the zone the process has set up (Qt's conversions
    // set it up again on every call, reading the zone's file each time).
    static const bool zoneSet = [] {
        ::tzset();
        return true;
    }();
    Q_UNUSED(zoneSet);
    struct tm local {};
    const time_t seconds = st.st_mtim.tv_sec;
    if (!::localtime_r(&seconds, &local))
        return QDateTime::fromSecsSinceEpoch(seconds).date();
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

MoveResult moveFile(const QString& from, const QString& to) {
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    struct stat st {};
    if (::lstat(src.constData(), &st) != 0)
        return errno == ENOENT ? MoveResult{MoveStatus::SourceMissing, {}} : moveFailed(errno);
    if (S_ISDIR(st.st_mode))
        return moveFailed(EISDIR);
    const int error = detail::renameNoReplace(src, dst);
    if (error == EXDEV)
        return moveAcrossFileSystems(from, to, st);
    if (error == EEXIST)
        return {MoveStatus::TargetExists, {}};
    if (error == ENOENT && ::lstat(src.constData(), &st) != 0)
        return {MoveStatus::SourceMissing, {}};
    if (error != 0)
        return moveFailed(error);
    syncFolders(from, to);
    return {MoveStatus::Moved, {}};
}

namespace {

QString makeFolders(const QString& folder) {
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), ec);
    return ec ? QString::fromLocal8Bit(ec.message()) : QString();
}

// Gives the copy in out its content, mode and times (and syncs it, or
// starts its write-back).
int fillCopy(int in, int out, const struct stat& source, const CopyOptions& options) {
    if (const int error = copyContent(in, out))
        return error;
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::fchmod(out, source.st_mode & 0777) != 0 || ::futimens(out, times) != 0 ||
        (options.sync && ::fsync(out) != 0))
        return errno;
    // Only a head start for the sync that follows: a failure here shows there.
    if (!options.sync && options.startWriteBack)
        ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
    return 0;
}

// The name exists: the source itself, or another file that stays.
CopyResult nameTaken(const QByteArray& dst, const struct stat& source) {
    struct stat target {};
    if (::stat(dst.constData(), &target) == 0 && target.st_dev == source.st_dev &&
        target.st_ino == source.st_ino)
        return {CopyStatus::SameFile, {}};
    return {CopyStatus::TargetExists, {}};
}

bool procFdAvailable() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// A copy that must not replace anything, made without a name (O_TMPFILE)
// and linked to its name once whole: a link refuses an existing name, and a
// crash before it leaves nothing behind, not even a temporary name. The
// target is not looked at first (an existing name is the rare case; the link
// tells). Nothing when the file system cannot make such files.
std::optional<CopyResult> copyUnnamed(int in, const struct stat& source, const QString& folder,
                                      const QByteArray& dst, const CopyOptions& options) {
    if (!procFdAvailable())
        return std::nullopt;
    const QByteArray where = QFile::encodeName(folder);
    Fd out(::open(where.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!out.isOpen() && errno == ENOENT && options.createFolders) {
        if (const QString error = makeFolders(folder); !error.isEmpty())
            return CopyResult{CopyStatus::Failed, error};
        out.reset(::open(where.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    }
    if (!out.isOpen()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return copyFailed(errno);
    }
    if (const int error = fillCopy(in, out.get(), source, options))
        return copyFailed(error);
    struct stat made {};
    if (::fstat(out.get(), &made) != 0)
        return copyFailed(errno);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(out.get());
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, dst.constData(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST)
            return nameTaken(dst, source);
        return copyFailed(errno);
    }
    if (const int error = out.close()) {
        // Named, but perhaps not whole: the name goes again.
        ::unlink(dst.constData());
        return copyFailed(error);
    }
    if (options.sync)
        detail::syncFolder(folder);
    return CopyResult{CopyStatus::Copied, {}, identity(made)};
}

} // namespace

CopyResult copyFile(const QString& from, const QString& to, const CopyOptions& options) {
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    const Fd in(::open(src.constData(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen())
        return errno == ENOENT ? CopyResult{CopyStatus::SourceMissing, {}} : copyFailed(errno);
    struct stat source {};
    if (::fstat(in.get(), &source) != 0)
        return copyFailed(errno);
    if (!S_ISREG(source.st_mode))
        return copyFailed(S_ISDIR(source.st_mode) ? EISDIR : EINVAL);

    const QString folder = folderOf(to);
    if (!options.overwrite) {
        if (auto copied = copyUnnamed(in.get(), source, folder, dst, options))
            return *copied;
    }
    if (options.createFolders) {
        if (const QString error = makeFolders(folder); !error.isEmpty())
            return {CopyStatus::Failed, error};
    }
    struct stat target {};
    if (::stat(dst.constData(), &target) == 0) {
        if (target.st_dev == source.st_dev && target.st_ino == source.st_ino)
            return {CopyStatus::SameFile, {}};
        if (!options.overwrite)
            return {CopyStatus::TargetExists, {}};
        if (S_ISDIR(target.st_mode))
            return copyFailed(EISDIR);
        if (detail::writeProtected(target))
            return {CopyStatus::TargetWriteProtected, {}};
    }

    detail::TemporaryFile copy(folder, QFileInfo(to).fileName());
    if (!copy.isOpen())
        return copyFailed(copy.error());
    if (const int error = fillCopy(in.get(), copy.fd(), source, options))
        return copyFailed(error);
    struct stat made {};
    if (::fstat(copy.fd(), &made) != 0)
        return copyFailed(errno);
    if (const int error = copy.close())
        return copyFailed(error);

    int error = 0;
    if (options.overwrite)
        error = ::rename(copy.path().constData(), dst.constData()) == 0 ? 0 : errno;
    else
        error = detail::renameNoReplace(copy.path(), dst);
    if (error == EEXIST)
        return nameTaken(dst, source);
    if (error != 0)
        return copyFailed(error);
    copy.keep();
    if (options.sync)
        detail::syncFolder(folder);
    return {CopyStatus::Copied, {}, identity(made)};
}

UndoCopyResult undoCopy(const QString& path, const CopiedFile& made) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return {UndoCopyStatus::Gone, {}};
        return {UndoCopyStatus::Failed, systemMessage(errno)};
    }
    if (!S_ISREG(st.st_mode) || !same(identity(st), made))
        return {UndoCopyStatus::Changed, {}};
    // Off its name first, then looked at where nobody else puts anything.
    const QString folder = folderOf(path);
    const QByteArray base =
        QFile::encodeName(folder + QLatin1String("/.") + QFileInfo(path).fileName() +
                          QLatin1String(".undo-")) +
        QByteArray::number(qint64(::getpid())) + '-';
    QByteArray aside;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        aside = base + QByteArray::number(attempt);
        error = detail::renameNoReplace(name, aside);
    }
    if (error == ENOENT)
        return {UndoCopyStatus::Gone, {}};
    if (error != 0)
        return {UndoCopyStatus::Failed, systemMessage(error)};
    if (::lstat(aside.constData(), &st) == 0 && S_ISREG(st.st_mode) && same(identity(st), made)) {
        if (::unlink(aside.constData()) != 0) {
            error = errno;
            detail::renameNoReplace(aside, name);
            return {UndoCopyStatus::Failed, systemMessage(error)};
        }
        detail::syncFolder(folder);
        return {UndoCopyStatus::Removed, {}};
    }
    // Another file took the name in the moment between: it goes back.
    error = detail::renameNoReplace(aside, name);
    if (error != 0)
        return {UndoCopyStatus::Failed, systemMessage(error)};
    return {UndoCopyStatus::Changed, {}};
}

QString syncFileSystem(const QString& path) {
    const Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen() || ::syncfs(fd.get()) != 0)
        return systemMessage(errno);
    return {};
}

} // namespace platform::files
