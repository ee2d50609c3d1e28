/*
 * Decides whether a folder may receive an export and words the refusal. zielordnerPrüfen returns
 * the first objection that applies, asking laufwerkVon and imProgrammordner on the way, and
 * einwandMeldung turns it into text. Nothing here changes a folder or keeps state.
 */
#include "zielordner.h"

#include "dialogs/dialogs.h"
#include "settings/module1.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace exchange {

bool imProgrammordner(const QString& folder, const QString& appPath) {
    const QString ordner = QFileInfo(folder).canonicalFilePath();
    const QString programm = QFileInfo(appPath).canonicalFilePath();
    // A canonical path is empty when the folder does not exist, so a missing folder counts as
    // lying outside.
    if (ordner.isEmpty() || programm.isEmpty())
        return false;
    // The added slash keeps siblings apart: with /a/album as program folder, /a/album/x lies
    // inside and /a/album2 does not.
    return ordner == programm || ordner.startsWith(programm + QLatin1Char('/'));
}

QString laufwerkVon(const QString& path) {
    return QStorageInfo(path).rootPath();
}

ZielordnerEinwand zielordnerPrüfen(const QString& pfad, const QString& appPath) {
    const QFileInfo ordner(pfad);
    if (ordner.isDir() && QDir(laufwerkVon(pfad)) == QDir(ordner.canonicalFilePath()))
        return ZielordnerEinwand::Wurzel;
    // A name ending in "." is taken for no folder, as the folder test reads it.
    if (pfad.isEmpty() || !ordner.isDir() || ordner.fileName() == QLatin1String("."))
        return ZielordnerEinwand::Fehlt;
    if (imProgrammordner(pfad, appPath))
        return ZielordnerEinwand::ImProgrammordner;
    return ZielordnerEinwand::Keiner;
}

QString einwandMeldung(ZielordnerEinwand einwand, const QString& pfad) {
    using platform::CrLf;
    const QString anzeige = QDir::toNativeSeparators(pfad);
    switch (einwand) {
    case ZielordnerEinwand::Keiner:
        break;
    case ZielordnerEinwand::Wurzel: {
        // A root such as / already ends in the separator, while /mnt/usb gets one, so no path
        // shows it doubled.
        const QString mitStrich =
            anzeige.endsWith(QDir::separator()) ? anzeige : anzeige + QDir::separator();
        return settings::text(2187) + mitStrich + CrLf + settings::text(2188) + CrLf + mitStrich +
               settings::text(2189) + CrLf + CrLf + settings::text(2190) + CrLf +
               settings::text(2191) + CrLf + settings::text(2192);
    }
    case ZielordnerEinwand::Fehlt:
        return anzeige + QStringLiteral(" - ") + settings::text(2193);
    case ZielordnerEinwand::ImProgrammordner:
        return settings::text(2236) + CrLf + anzeige;
    }
    return {};
}

} // namespace exchange
