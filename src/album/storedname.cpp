/*
 * Resolves stored names through nativePath, adding no rules here.
 */
#include "storedname.h"

namespace album {

QString resolvedFileName(const QString& stored, const QString& appPath) {
    return platform::files::nativePath(stored, appPath);
}

} // namespace album
