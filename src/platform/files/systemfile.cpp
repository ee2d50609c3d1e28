#include "files/systemfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform::files::detail {

Fd::~Fd() {
    close();
}

int Fd::close() {
    if (m_fd < 0)
        return 0;
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0 ? 0 : errno;
}

TemporaryFile::TemporaryFile(const QString& folder, const QString& name) {
    QByteArray pattern = QFile::encodeName(folder + QLatin1String("/.") + name) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    m_path = pattern;
    m_fd.reset(fd);
}

TemporaryFile::~TemporaryFile() {
    m_fd.close();
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
}

QString systemMessage(int error) {
    // Copies run on several threads at once: strerror's buffer is shared.
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

int syncFolder(const QString& folder) {
    const Fd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen())
        return errno;
    return ::fsync(fd.get()) == 0 ? 0 : errno;
}

int renameNoReplace(const QByteArray& src, const QByteArray& dst) {
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return error;
    // The file system cannot refuse to replace in a rename; a hard link
    // refuses an existing name as well.
    if (::link(src.constData(), dst.constData()) == 0) {
        if (::unlink(src.constData()) != 0) {
            error = errno;
            ::unlink(dst.constData());
            return error;
        }
        return 0;
    }
    error = errno;
    if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS)
        return error;
    // Nor hard links: claim the name with a new empty file, which only
    // succeeds while nothing has it, then rename over that claim.
    Fd claim(::open(dst.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!claim.isOpen())
        return errno;
    claim.close();
    if (::rename(src.constData(), dst.constData()) != 0) {
        error = errno;
        ::unlink(dst.constData());
        return error;
    }
    return 0;
}

bool writeProtected(const struct stat& st) {
    mode_t bit = S_IWOTH;
    if (::geteuid() == st.st_uid) {
        bit = S_IWUSR;
    } else if (::getegid() == st.st_gid) {
        bit = S_IWGRP;
    } else {
        const int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(count > 0 ? count : 0);
        if (count > 0 && ::getgroups(count, groups.data()) == count) {
            for (const gid_t group : groups) {
                if (group == st.st_gid)
                    bit = S_IWGRP;
            }
        }
    }
    return (st.st_mode & bit) == 0;
}

} // namespace platform::files::detail
