#include "dateienkopieren.h"

#include "album/albumschema.h"
#include "dialogs/dialogs.h"
#include "exchange/exportquelle.h"
#include "files/fileops.h"
#include "files/storedname.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <QDir>

namespace exchange {
namespace {

using platform::CrLf;
using platform::files::NameProblem;

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// The message of a stored name that breaks the rule.
QString namensMeldung(const QString& appPath, const QString& gespeichert) {
    return settings::text(2031) + nativ(ExportQuelle::albumPfad(appPath)) + CrLf + gespeichert +
           CrLf + settings::text(2032) + CrLf + settings::text(2232) + CrLf + settings::text(2033);
}

} // namespace

Ergebnis dateienKopieren(ExportQuelle& quelle, const QString& zielVerzeichnis,
                         const ExportAuftrag& auftrag, const Fortschritt& fortschritt) {
    Ergebnis ergebnis;
    if (auftrag.markiert && quelle.amEnde()) {
        platform::msgBox(settings::text(3061));
        return ergebnis;
    }
    jet::Recordset* rs = quelle.rs();
    const int dateiname = rs ? rs->fieldIndex(album::AlbumNames(auftrag.sprache).fileName()) : -1;
    platform::files::CopyOptions optionen;
    optionen.overwrite = true;
    optionen.createFolders = true;
    optionen.sync = false;

    // Each folder is read once for the lookups; the copies join what was read.
    platform::files::OutsideNames vonNamen(auftrag.appPath), nachNamen(zielVerzeichnis);

    long zaehler = 1;
    while (!quelle.amEnde()) {
        const QVariant wert = dateiname >= 0 ? rs->value(dateiname) : QVariant();
        const QString gespeichert = wert.isNull() ? QString() : wert.toString();
        const auto von = vonNamen.check(gespeichert);
        const auto nach = nachNamen.check(gespeichert);
        QString problem;
        if (!von.ok() || (!nach.ok() && nach.problem != NameProblem::FolderMissing)) {
            problem = namensMeldung(auftrag.appPath, gespeichert);
        } else if (!nach.ok()) {
            // The target folder went away since it was chosen.
            problem = kopierMeldung(von.path, zielVerzeichnis, settings::text(2193));
        } else {
            const auto facts = platform::files::readFileFacts(von.path);
            // A missing file is reported by the copy, whatever the filter.
            if (!facts || auftrag.filter.laesstDurch(facts->modified)) {
                const auto kopie = platform::files::copyFile(von.path, nach.path, optionen);
                if (kopie.ok()) {
                    nachNamen.added(nach.path);
                    ++ergebnis.geschrieben;
                    ergebnis.datenmenge += facts ? facts->size : 0;
                    if (fortschritt.datenmenge)
                        fortschritt.datenmenge(ergebnis.datenmenge);
                    if (fortschritt.ereignisse)
                        fortschritt.ereignisse();
                } else {
                    problem = kopierMeldung(von.path, nach.path, kopierGrund(kopie));
                }
            }
        }
        if (!problem.isEmpty()) {
            if (!ueberspringenOderStoppen(problem)) {
                ergebnis.ausgang = Ausgang::Gestoppt;
                break;
            }
            ++ergebnis.uebersprungen;
        }
        quelle.weiter();
        ++zaehler;
        if (fortschritt.arbeitsfortschritt)
            fortschritt.arbeitsfortschritt(settings::text(1008) + QString::number(zaehler));
        if (zaehler % 20 == 0 && fortschritt.ereignisse)
            fortschritt.ereignisse();
        if (fortschritt.abgebrochen && fortschritt.abgebrochen()) {
            ergebnis.ausgang = Ausgang::Abgebrochen;
            break;
        }
    }
    // The copies reach the disk before the user hears they are done.
    if (ergebnis.geschrieben > 0) {
        const QString fehler = platform::files::syncFileSystem(zielVerzeichnis);
        if (!fehler.isEmpty()) {
            platform::msgBox(kopierMeldung(zielVerzeichnis, zielVerzeichnis, fehler),
                             platform::Buttons::Ok, platform::Icon::Critical);
            ergebnis.ausgang = Ausgang::Fehler;
        }
    }
    return ergebnis;
}

} // namespace exchange
