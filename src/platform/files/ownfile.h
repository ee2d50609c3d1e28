#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// The files the programs write themselves in an album folder: check logs, the
// rename note, the settings file, copies of the album. Anyone who may write in
// the folder can plant a symbolic link or a FIFO under such a name; a write
// through it would truncate a file elsewhere, or hang. So such a file is never
// opened through a link, and written only when it is a regular file.
namespace platform::files {

enum class OwnFileStatus {
    Ok,
    NotRegular, // a link, a folder, a FIFO, a device...: nothing was written
    Failed,     // error holds the system's message; nothing was written
};

// A file opened for writing by openOwnFileForWrite; closed when it goes.
class OwnFile {
public:
    OwnFile() = default;
    ~OwnFile();
    OwnFile(OwnFile&& other) noexcept
        : status(other.status), error(std::move(other.error)), systemError(other.systemError),
          m_fd(std::exchange(other.m_fd, -1)) {}
    OwnFile& operator=(OwnFile&& other) noexcept;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    OwnFileStatus status = OwnFileStatus::Failed;
    QString error;
    int systemError = 0; // errno of a failure
    bool ok() const { return status == OwnFileStatus::Ok; }
    int fd() const { return m_fd; }
    // Hands the descriptor over (to a QFile that closes it); the caller closes it.
    int release() { return std::exchange(m_fd, -1); }

private:
    friend OwnFile openOwnFileForWrite(const QString& path);
    int m_fd = -1;
};

// Opens the file for writing, emptied, created when it is missing (with the
// usual permissions, 0666 less the umask). A symbolic link at its name is
// refused, not followed; so is anything but a regular file, which is looked
// at on the open descriptor before it is emptied (a FIFO without a reader
// does not hold the open up).
OwnFile openOwnFileForWrite(const QString& path);

// Gives the file the content as a whole: written to a temporary file beside
// it, synced, and renamed over it, so that a reader sees the old or the
// whole new content; a missing file is created. A link, folder or FIFO at the
// name is refused (NotRegular) and stays as it is; a rename never writes
// through a link that appeared meanwhile. error holds the system's message of
// a failure.
std::pair<OwnFileStatus, QString> writeOwnFile(const QString& path, const QByteArray& content);

// Whether nothing, or a regular file, has the name (a link counts as a link,
// whatever it points to): for a file that another library (SQLite) creates
// and opens by its name, looked at right before.
bool absentOrRegularFile(const QString& path);

} // namespace platform::files
