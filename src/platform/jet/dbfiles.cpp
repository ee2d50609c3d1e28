#include "dbfiles.h"

#include "database.h"
#include "error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

bool isWriteProtected(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return false;
    // Root passes access(); a file or folder nobody may write to is protected
    // for root as well, as the read-only attribute is elsewhere.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(native.constData(), W_OK) != 0;
}

namespace detail {

QString folderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

namespace {
void syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw JetError(Err::DiskError, QStringLiteral("Disk or network error: cannot open '%1' "
                                                      "(%2).")
                                           .arg(path, QString::fromLocal8Bit(strerror(errno))));
    const int rc = ::fsync(fd);
    const int savedErrno = errno;
    ::close(fd);
    if (rc != 0)
        throw JetError(Err::DiskError,
                       QStringLiteral("Disk or network error: cannot write '%1' to the disk (%2).")
                           .arg(path, QString::fromLocal8Bit(strerror(savedErrno))));
}
} // namespace

void syncFile(const QString& path) {
    syncPath(path, O_RDONLY);
}

void syncFolder(const QString& folder) {
    syncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing
    // name as well; then the temporary name goes.
    if (::link(a.constData(), b.constData()) != 0)
        return false;
    ::unlink(a.constData());
    return true;
}

namespace {

// The big-endian 32-bit number at offset `at` of the file's header; 0 for an
// empty file, -1 when the file cannot be read or is shorter.
qint64 headerNumber(const QString& path, int at) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(at + 4);
    if (header.size() < at + 4)
        return header.isEmpty() ? 0 : -1;
    const auto* p = reinterpret_cast<const unsigned char*>(header.constData()) + at;
    return (qint64(p[0]) << 24) | (qint64(p[1]) << 16) | (qint64(p[2]) << 8) | qint64(p[3]);
}

} // namespace

qint64 changeCounter(const QString& path) {
    return headerNumber(path, 24);
}

qint64 freePageCount(const QString& path) {
    return headerNumber(path, 36);
}

} // namespace detail
} // namespace jet
