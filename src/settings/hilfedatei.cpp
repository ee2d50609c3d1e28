/*
 * Builds the language's help path and shows it in a box; offset 0 picks the German folder, any
 * other value, such as 3000, the English one.
 */
#include "hilfedatei.h"

#include "dialogs/dialogs.h"
#include "settings/module1.h"

namespace settings {

QString hilfeDatei(const QString& appPath, int sprache, const QString& name) {
    return appPath +
           (sprache == 0 ? QStringLiteral("/Help/Deutsch/") : QStringLiteral("/Help/English/")) +
           name;
}

void hilfeDateiZeigen(const QString& datei) {
    platform::msgBox(text(2227) + platform::CrLf + datei, platform::Buttons::Ok,
                     platform::Icon::Information);
}

} // namespace settings
