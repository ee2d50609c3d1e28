#include "storedname.h"

namespace album {

QString resolvedFileName(const QString& stored, const QString& appPath) {
    QString path = stored;
    path.replace(AppPathKuerzel, appPath + QLatin1Char('\\'), Qt::CaseSensitive);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace album
