/*
 * Composes each message box as a value from catalogue texts and returns it without showing it,
 * which is left to the caller. The texts are looked up at the moment of the call, so the language
 * has to be settled first. The three boxes for a failed opening of the album share beendet for
 * their title and zeilen for their line breaks, while the other boxes are filled in directly.
 */
#include "umtaxmeldungen.h"

#include "settings/module1.h"

#include <QStringList>

namespace renamer::meldung {
namespace {

// Each line ends in a line break, the last one too.
QString zeilen(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + platform::CrLf;
    return text;
}

platform::MessageBox beendet(const QString& text) {
    platform::MessageBox box;
    box.text = text;
    box.title = settings::text(2139);
    return box;
}

} // namespace

platform::MessageBox datenbankFehlt(const QString& pfad) {
    return beendet(zeilen({settings::text(2145) + QLatin1Char(' ') + pfad, settings::text(2413)}));
}

platform::MessageBox datenbankSchreibgeschützt(const QString& pfad) {
    // The empty string added after the six catalogue lines becomes a bare line break in zeilen, so
    // the text closes with a blank line.
    QStringList lines{pfad};
    for (const int id : {2132, 2133, 2134, 2135, 2136, 2137})
        lines << settings::text(id);
    lines << QString();
    return beendet(zeilen(lines));
}

platform::MessageBox datenbankÖffnenFehler(const QString& pfad, long nummer,
                                           const QString& beschreibung) {
    return beendet(zeilen({settings::text(2414) + QLatin1Char(' ') + pfad,
                           QLatin1String("Errornumber=") + QString::number(nummer),
                           QLatin1String("Errortext=") + beschreibung}));
}

platform::MessageBox unterbrocheneUmbenennung(const QString& alterName, const QString& neuerName) {
    platform::MessageBox box;
    // join puts breaks only between the parts, so unlike zeilen it leaves none at the end; the
    // empty string sets the names apart from the question by a blank line.
    box.text =
        QStringList{settings::text(2433), settings::text(1606) + QLatin1Char(' ') + alterName,
                    settings::text(1607) + QLatin1Char(' ') + neuerName, QString(),
                    settings::text(2434)}
            .join(platform::CrLf);
    box.buttons = platform::Buttons::YesNo;
    box.icon = platform::Icon::Question;
    return box;
}

platform::MessageBox dateinameLeer() {
    platform::MessageBox box;
    box.text = settings::text(2418);
    return box;
}

platform::MessageBox suchbegriffNichtGefunden() {
    platform::MessageBox box;
    box.text = settings::text(2411);
    box.title = settings::text(2412);
    return box;
}

// Takes the number and description a JetError carries; no title is set here.
platform::MessageBox datenbankFehler(long nummer, const QString& beschreibung) {
    platform::MessageBox box;
    box.text = QLatin1String("Errornumber=") + QString::number(nummer) + platform::CrLf +
               QLatin1String("Errortext=") + beschreibung;
    return box;
}

} // namespace renamer::meldung
