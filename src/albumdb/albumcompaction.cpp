#include "albumcompaction.h"

#include "jet/database.h"
#include "jet/error.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace albumdb {

AlbumCompaction::AlbumCompaction(QString appPath) : m_appPath(std::move(appPath)) {}

QString AlbumCompaction::albumPath() const {
    return m_appPath + QStringLiteral("/vadud.mdb");
}

QString AlbumCompaction::targetPath() const {
    return m_appPath + QStringLiteral("/Newfotos.mdb");
}

void AlbumCompaction::removeLeftover() const {
    QFile::remove(targetPath());
}

bool AlbumCompaction::compact(bool readOnlyMode,
                              const std::optional<jet::WriteMark>& atStart) const {
    const QString album = albumPath();
    const QString target = targetPath();
    // A copy that could not take the album's place would only be left lying
    // in the folder: do not make one.
    if (readOnlyMode || jet::isWriteProtected(album) || jet::isWriteProtected(m_appPath))
        return false;
    if (atStart && jet::compactionChangesNothing(album, *atStart))
        return false;
    // A target that is still there was not ours to delete: never touch it.
    const bool targetWasThere = QFileInfo::exists(target);
    try {
        jet::compactDatabase(album, target);
    } catch (...) {
        if (!targetWasThere)
            QFile::remove(target);
        return false;
    }
    try {
        jet::replaceDatabase(target, album);
    } catch (...) {
        // The album is untouched by a failed replacement; the copy is not
        // needed. Were the album gone, the copy would be all there is.
        if (QFileInfo::exists(album))
            QFile::remove(target);
        return false;
    }
    return true;
}

} // namespace albumdb
