#include "files/fileops.h"

#include "files/systemfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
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
    const qint64 msecs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return FileFacts{qint64(st.st_size), QDateTime::fromMSecsSinceEpoch(msecs)};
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
    if (options.createFolders) {
        std::error_code ec;
        std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), ec);
        if (ec)
            return {CopyStatus::Failed, QString::fromLocal8Bit(ec.message())};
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
    if (const int error = copyContent(in.get(), copy.fd()))
        return copyFailed(error);
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::fchmod(copy.fd(), source.st_mode & 0777) != 0 || ::futimens(copy.fd(), times) != 0 ||
        (options.sync && ::fsync(copy.fd()) != 0))
        return copyFailed(errno);
    if (const int error = copy.close())
        return copyFailed(error);

    int error = 0;
    if (options.overwrite)
        error = ::rename(copy.path().constData(), dst.constData()) == 0 ? 0 : errno;
    else
        error = detail::renameNoReplace(copy.path(), dst);
    if (error == EEXIST)
        return {CopyStatus::TargetExists, {}};
    if (error != 0)
        return copyFailed(error);
    copy.keep();
    if (options.sync)
        detail::syncFolder(folder);
    return {CopyStatus::Copied, {}};
}

QString syncFileSystem(const QString& path) {
    const Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen() || ::syncfs(fd.get()) != 0)
        return systemMessage(errno);
    return {};
}

} // namespace platform::files
