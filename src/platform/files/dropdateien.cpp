/*
 * Picks the local files out of a drop's URLs, skipping empty paths; a null pointer gives an empty
 * list, and duplicates stay.
 */
#include "files/dropdateien.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

namespace platform::files {

QStringList lokaleDateien(const QMimeData* daten) {
    QStringList dateien;
    if (!daten || !daten->hasUrls())
        return dateien;
    const QList<QUrl> urls = daten->urls();
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            dateien << url.toLocalFile();
    return dateien;
}

} // namespace platform::files
