#include "exportlauf.h"

#include "dialogs/dialogs.h"
#include "settings/module1.h"

#include <QLocale>

namespace exchange {

bool DatumsFilter::laesstDurch(const std::optional<QDateTime>& geaendert) const {
    if (!aktiv)
        return true;
    if (!geaendert)
        return false;
    return QDateTime(von, QTime(0, 0)) <= *geaendert &&
           *geaendert <= QDateTime(bis.addDays(1), QTime(0, 0));
}

bool ueberspringenOderStoppen(const QString& meldung) {
    const QString text = meldung + platform::CrLf + platform::CrLf + settings::text(2230) +
                         platform::CrLf + settings::text(2231);
    return platform::msgBox(text, platform::Buttons::OkCancel, platform::Icon::Exclamation) ==
           platform::Answer::Ok;
}

QString datenmengeText(qint64 bytes) {
    return bytes == 0 ? QString() : QLocale().toString(bytes);
}

} // namespace exchange
