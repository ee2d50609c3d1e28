/*
 * Holds the small decisions and texts that walks over records share: whether a file's date lets it
 * through, what to tell the user about a failed record, and whether to go on. For a failed copy,
 * kopierGrund picks the reason, kopierMeldung puts it under both paths, and
 * überspringenOderStoppen asks the question. Nothing here keeps state between calls.
 */
#include "exportlauf.h"

#include "dialogs/dialogs.h"
#include "files/displayname.h"
#include "files/fileops.h"
#include "settings/module1.h"

#include <QDir>
#include <QLocale>

namespace exchange {

bool DatumsFilter::lässtDurch(const std::optional<QDateTime>& geaendert) const {
    if (!aktiv)
        return true;
    if (!geaendert)
        return false;
    // With von and bis both on 5 March, this passes 5 March 00:00 up to and including 6 March
    // 00:00.
    return QDateTime(von, QTime(0, 0)) <= *geaendert &&
           *geaendert <= QDateTime(bis.addDays(1), QTime(0, 0));
}

bool überspringenOderStoppen(const QString& meldung) {
    const QString text = meldung + platform::CrLf + platform::CrLf + settings::text(2230) +
                         platform::CrLf + settings::text(2231);
    return platform::msgBox(text, platform::Buttons::OkCancel, platform::Icon::Exclamation) ==
           platform::Answer::Ok;
}

QString kopierGrund(const platform::files::CopyResult& kopie) {
    using platform::files::CopyStatus;
    switch (kopie.status) {
    case CopyStatus::SourceMissing:
        return settings::text(2245);
    case CopyStatus::SameFile:
        return settings::text(2243);
    case CopyStatus::TargetWriteProtected:
        return settings::text(2244);
    // No text of their own here: the error string of the copy result serves as the reason.
    case CopyStatus::Copied:
    case CopyStatus::TargetExists:
    case CopyStatus::Failed:
        break;
    }
    return kopie.error;
}

QString kopierMeldung(const QString& quelle, const QString& ziel, const QString& grund) {
    return settings::text(2229) + platform::CrLf +
           platform::files::displayName(QDir::toNativeSeparators(quelle)) + QLatin1Char(',') +
           platform::files::displayName(QDir::toNativeSeparators(ziel)) + platform::CrLf + grund;
}

QString datenmengeText(qint64 bytes) {
    return bytes == 0 ? QString() : QLocale().toString(bytes);
}

} // namespace exchange
