/*
 * Composes the message boxes for renaming and deleting and returns them as values; showing them
 * and acting on the answer is left to the caller. Wording comes from settings::text by number, and
 * file names mostly pass through displayName. Two helpers set the frame: info for plain notices,
 * frage for questions with Yes and No. An empty string among the lines becomes a blank line in the
 * box.
 */
#include "aendernmeldungen.h"

#include "files/displayname.h"
#include "settings/module1.h"

#include <QStringList>

namespace renamer::meldung {
namespace {

// The line break is a parameter because satzNichtWiedergefunden joins its lines with CR LF instead
// of the dialog's own break.
platform::MessageBox info(const QStringList& lines, const QString& lineBreak = Zeilenwechsel) {
    platform::MessageBox box;
    box.text = lines.join(lineBreak);
    box.icon = platform::Icon::Information;
    return box;
}

// Yes and No, No preselected: nothing goes by a mere Enter.
platform::MessageBox frage(const QStringList& lines, platform::Icon icon,
                           const QString& title = {}) {
    platform::MessageBox box;
    box.text = lines.join(Zeilenwechsel);
    box.buttons = platform::Buttons::YesNo;
    // Buttons count from 1: Yes is 1, No is 2.
    box.defaultButton = 2;
    box.icon = icon;
    box.title = title;
    return box;
}

// For example, 53 gives "Errornumber=53".
QString nummer(long n) {
    return QLatin1String("Errornumber=") + QString::number(n);
}

// Uses the same text number as the dialog's label for the old name, so box and dialog call it
// alike; neu does this for the new name.
QString alt(const QString& name) {
    return settings::text(1606) + QLatin1Char(' ') + platform::files::displayName(name);
}

QString neu(const QString& name) {
    return settings::text(1607) + QLatin1Char(' ') + platform::files::displayName(name);
}

// "Die Datei  <name> kann nicht gelöscht werden", the description, the number.
QStringList nichtLöschbar(const QString& alterName, long n, const QString& beschreibung) {
    // Returned as separate lines rather than a finished box, so that nurSatzLöschenFrage can add
    // its own lines before joining.
    return {settings::text(2035) + QLatin1Char(' ') + platform::files::displayName(alterName) +
                QLatin1Char(' ') + settings::text(2409),
            beschreibung, nummer(n)};
}

} // namespace

// Only 52, 53 and 58 have a text. Any other number, 75 included, gives an empty string, and the
// caller has to supply the description.
QString dateiFehlerText(long n) {
    switch (n) {
    case DateiFehler::NameFalsch:
        return settings::text(2431);
    case DateiFehler::NichtGefunden:
        return settings::text(2432);
    case DateiFehler::ExistiertBereits:
        return settings::text(2430);
    default:
        return {};
    }
}

platform::MessageBox falschesVerzeichnis() {
    return info({settings::text(2401), settings::text(2402)});
}

platform::MessageBox neuerNameAußerhalb() {
    return info({settings::text(2419)});
}

platform::MessageBox alterNameAußerhalb(const QString& alterName) {
    return info({alt(alterName), settings::text(2420)});
}

// Picks one of three layouts, tested in order, so that the box shows only the names that matter to
// the failure.
platform::MessageBox umbenennenFehler(long n, const QString& beschreibung, const QString& alterName,
                                      const QString& neuerName, bool alteDateiFehlt) {
    // A malformed name concerns the new name alone, so the old one is left out.
    if (n == DateiFehler::NameFalsch) {
        return info({nummer(n), beschreibung, neu(neuerName), QString(), settings::text(2403),
                     settings::text(1367)});
    }
    // The number alone does not settle it: 53 with the old file still present falls through to the
    // general box below, which shows both names.
    if (n == DateiFehler::NichtGefunden && alteDateiFehlt) {
        return info({nummer(n), beschreibung, alt(alterName), QString(), settings::text(2404),
                     settings::text(2405)});
    }
    return info({nummer(n), beschreibung, alt(alterName), neu(neuerName), QString(),
                 settings::text(2403), settings::text(1367)});
}

platform::MessageBox satzNichtGespeichert(long n, const QString& beschreibung) {
    return info({settings::text(2421), settings::text(2422), QString(), nummer(n),
                 QLatin1String("Errortext=") + beschreibung});
}

// The new name is listed before the old one, because the file still lies under the new name.
platform::MessageBox dateiNichtZurück(long n, const QString& beschreibung, const QString& alterName,
                                      const QString& neuerName) {
    platform::MessageBox box =
        info({settings::text(2421), settings::text(2423), neu(neuerName), alt(alterName), QString(),
              nummer(n), QLatin1String("Errortext=") + beschreibung});
    // info has set the information icon; this replaces it, as file and record now disagree.
    box.icon = platform::Icon::Critical;
    return box;
}

platform::MessageBox satzNichtWiedergefunden() {
    return info({settings::text(2406), settings::text(2407), settings::text(2408)}, platform::CrLf);
}

// The name appears exactly as passed, without caption or displayName; the write-protection and
// final-deletion questions do the same.
platform::MessageBox löschenFrage(const QString& alterName) {
    return frage({alterName, settings::text(2424)}, platform::Icon::Question);
}

platform::MessageBox schreibschutzFrage(const QString& alterName) {
    return frage({alterName, settings::text(2425)}, platform::Icon::Exclamation);
}

platform::MessageBox löschenFehler(const QString& alterName, long n, const QString& beschreibung) {
    return info(nichtLöschbar(alterName, n, beschreibung));
}

// Takes no error number: the box is always about number 53, whose text is looked up here. The
// three lines of the failed deletion are followed by a blank one, two of explanation and the
// question.
platform::MessageBox nurSatzLöschenFrage(const QString& alterName) {
    QStringList lines = nichtLöschbar(alterName, DateiFehler::NichtGefunden,
                                      dateiFehlerText(DateiFehler::NichtGefunden));
    lines << QString() << settings::text(2404) << settings::text(2405) << settings::text(2410);
    return frage(lines, platform::Icon::None, settings::text(2416));
}

// Shares its closing question and title with nurSatzLöschenFrage, since both offer to delete the
// record alone.
platform::MessageBox außerhalbNurSatzFrage(const QString& alterName) {
    return frage({alt(alterName), settings::text(2420), settings::text(2410)}, platform::Icon::None,
                 settings::text(2416));
}

platform::MessageBox satzNichtGelöscht(long n, const QString& beschreibung,
                                       const QString& verbleib) {
    // The caller words verbleib, as only it knows where the file ended up; an empty one would
    // leave a blank line here.
    return info({settings::text(2426), verbleib, QString(), nummer(n),
                 QLatin1String("Errortext=") + beschreibung});
}

platform::MessageBox endgültigFrage(const QString& alterName) {
    return frage({alterName, settings::text(2471)}, platform::Icon::Exclamation);
}

platform::MessageBox endgültigGelöscht(const QString& alterName) {
    return info({alterName, settings::text(2429)});
}

} // namespace renamer::meldung
