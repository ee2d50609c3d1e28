/*
 * Turns what discard() returns into message lines: the file's native path, followed by the undo's
 * error only when there is one.
 */
#include "exchange/kopienvoraus.h"

#include "files/copyqueue.h"
#include "settings/module1.h"

#include <QDir>

namespace exchange {

QStringList vorausZurücknehmen(platform::files::CopyQueue& kopien) {
    QStringList zeilen;
    for (const auto& k : kopien.discard()) {
        zeilen << settings::text(2263) + QDir::toNativeSeparators(k.path);
        if (!k.undo.error.isEmpty())
            zeilen << k.undo.error;
    }
    return zeilen;
}

} // namespace exchange
