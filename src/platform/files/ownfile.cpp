#include "files/ownfile.h"

#include "files/systemfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

OwnFileStatus statusOf(int error) {
    // O_NOFOLLOW on a link: ELOOP; a folder opened for writing: EISDIR; a
    // FIFO without a reader opened without blocking: ENXIO.
    return error == ELOOP || error == EISDIR || error == ENXIO ? OwnFileStatus::NotRegular
                                                               : OwnFileStatus::Failed;
}

} // namespace

OwnFile::~OwnFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

OwnFile& OwnFile::operator=(OwnFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        status = other.status;
        error = std::move(other.error);
        systemError = other.systemError;
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

OwnFile openOwnFileForWrite(const QString& path) {
    OwnFile file;
    const auto fail = [&file](int error, OwnFileStatus status) {
        file.status = status;
        file.systemError = error;
        file.error = detail::systemMessage(error);
        return std::move(file);
    };
    // No O_TRUNC here: what the name holds is known only after the open.
    detail::Fd fd(::open(QFile::encodeName(path).constData(),
                         O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.isOpen()) {
        const int error = errno;
        return fail(error, statusOf(error));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(errno, OwnFileStatus::Failed);
    if (!S_ISREG(st.st_mode))
        return fail(EINVAL, OwnFileStatus::NotRegular);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::ftruncate(fd.get(), 0) != 0)
        return fail(errno, OwnFileStatus::Failed);
    file.status = OwnFileStatus::Ok;
    file.m_fd = fd.release();
    return file;
}

std::pair<OwnFileStatus, QString> writeOwnFile(const QString& path, const QByteArray& content) {
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    struct stat st {};
    mode_t mode = 0;
    if (::lstat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return {OwnFileStatus::NotRegular, detail::systemMessage(EINVAL)};
        // A write-protected file keeps its content, though the rename could
        // replace it.
        if (detail::writeProtected(st))
            return {OwnFileStatus::Failed, detail::systemMessage(EACCES)};
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return {OwnFileStatus::Failed, detail::systemMessage(errno)};
    } else {
        // The permissions a new file gets (0666 less the umask), without
        // changing the process's umask under other threads: claim the name
        // with an empty file and look.
        detail::Fd claim(
            ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!claim.isOpen()) {
            const int error = errno;
            return {statusOf(error), detail::systemMessage(error)};
        }
        if (::fstat(claim.get(), &st) != 0)
            return {OwnFileStatus::Failed, detail::systemMessage(errno)};
        mode = st.st_mode & 07777;
    }

    detail::TemporaryFile temporary(folder, info.fileName());
    if (!temporary.isOpen())
        return {OwnFileStatus::Failed, detail::systemMessage(temporary.error())};
    const char* data = content.constData();
    qsizetype rest = content.size();
    while (rest > 0) {
        const ssize_t written = ::write(temporary.fd(), data, size_t(rest));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return {OwnFileStatus::Failed, detail::systemMessage(written < 0 ? errno : ENOSPC)};
        data += written;
        rest -= written;
    }
    if (::fchmod(temporary.fd(), mode) != 0 || ::fsync(temporary.fd()) != 0)
        return {OwnFileStatus::Failed, detail::systemMessage(errno)};
    if (const int error = temporary.close())
        return {OwnFileStatus::Failed, detail::systemMessage(error)};
    // rename() replaces the name itself: a link planted since the look above
    // is replaced, never written through.
    if (::rename(temporary.path().constData(), native.constData()) != 0)
        return {OwnFileStatus::Failed, detail::systemMessage(errno)};
    temporary.keep();
    detail::syncFolder(folder);
    return {OwnFileStatus::Ok, {}};
}

bool absentOrRegularFile(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

} // namespace platform::files
