#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <utility>

// System calls under the file layer. Internal to it.
namespace platform::files::detail {

// One open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now; returns errno of a failing close, else 0.
    int close();
    void reset(int fd) {
        close();
        m_fd = fd;
    }
    // Hands the descriptor over without closing it.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// A temporary file beside a target, removed when it goes unless kept.
class TemporaryFile {
public:
    // Creates ".<name>.XXXXXX" (O_EXCL, mode 0600) in folder; check isOpen().
    TemporaryFile(const QString& folder, const QString& name);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool isOpen() const { return m_fd.isOpen(); }
    int error() const { return m_error; } // errno of a failed creation
    int fd() const { return m_fd.get(); }
    const QByteArray& path() const { return m_path; }
    int close() { return m_fd.close(); }
    // The file got another name: nothing to remove any more.
    void keep() { m_path.clear(); }

private:
    QByteArray m_path;
    Fd m_fd;
    int m_error = 0;
};

QString systemMessage(int error);

// Flushes a folder's entries to the disk; returns errno or 0.
int syncFolder(const QString& folder);

// Gives src the name dst only when dst does not exist; returns errno or 0
// (EEXIST: dst exists, EXDEV: another file system; nothing changed then).
int renameNoReplace(const QByteArray& src, const QByteArray& dst);

// Whether the permission bits of st keep this user from writing.
bool writeProtected(const struct stat& st);

} // namespace platform::files::detail
