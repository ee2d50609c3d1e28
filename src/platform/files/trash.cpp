#include "files/trash.h"

#include "files/systemfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

// The user's own trash ($XDG_DATA_HOME/Trash), made when it is missing.
// QFile::moveToTrash makes only the last level of it, and when it cannot,
// it takes the current folder for the trash instead; so it is asked only
// when this trash is there.
bool homeTrashReady() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;
    const QString trash = data + QLatin1String("/Trash");
    if (!QFileInfo(trash).isDir() && QDir(data).mkdir(QStringLiteral("Trash")))
        QFile::setPermissions(trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
    return QFileInfo(trash).isDir();
}

} // namespace

DeleteResult deleteUserFile(const QString& path, IfWriteProtected ifProtected,
                            IfNoTrash ifNoTrash) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno == ENOENT)
            return {DeleteStatus::Missing, {}, {}};
        return {DeleteStatus::Failed, detail::systemMessage(errno), {}};
    }
    if (S_ISDIR(st.st_mode))
        return {DeleteStatus::Failed, detail::systemMessage(EISDIR), {}};
    // A link's own bits say nothing; deleting it leaves what it points to.
    if (ifProtected == IfWriteProtected::Refuse && !S_ISLNK(st.st_mode) &&
        detail::writeProtected(st))
        return {DeleteStatus::WriteProtected, {}, {}};

    QString trashPath;
    if (homeTrashReady() && QFile::moveToTrash(path, &trashPath))
        return {DeleteStatus::Trashed, {}, trashPath};
    // No trash can take it (moveToTrash leaves the file in place when it
    // fails).
    if (ifNoTrash == IfNoTrash::Keep)
        return {DeleteStatus::NoTrash, {}, {}};
    if (::unlink(native.constData()) != 0)
        return {DeleteStatus::Failed, detail::systemMessage(errno), {}};
    detail::syncFolder(QFileInfo(path).absolutePath());
    return {DeleteStatus::Deleted, {}, {}};
}

MoveResult restoreFromTrash(const QString& trashPath, const QString& path) {
    MoveResult result = moveFile(trashPath, path);
    if (result.ok()) {
        // The trash keeps its notes in info/ beside files/.
        const QFileInfo inTrash(trashPath);
        QFile::remove(inTrash.dir().filePath(QStringLiteral("../info/")) + inTrash.fileName() +
                      QLatin1String(".trashinfo"));
    }
    return result;
}

} // namespace platform::files
