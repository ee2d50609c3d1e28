#include "dateienkopieren.h"

#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "exchange/exportquelle.h"
#include "exchange/kopienvoraus.h"
#include "files/copyqueue.h"
#include "files/displayname.h"
#include "files/fileops.h"
#include "files/storedname.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <QDir>

#include <deque>

namespace exchange {
namespace {

using platform::CrLf;
using platform::files::CopyStatus;
using platform::files::NameProblem;

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// The message of a stored name that breaks the rule.
QString namensMeldung(const QString& appPath, const QString& gespeichert) {
    return settings::text(2031) + nativ(ExportQuelle::albumPfad(appPath)) + CrLf +
           platform::files::displayName(gespeichert) + CrLf + settings::text(2032) + CrLf +
           settings::text(2232) + CrLf + settings::text(2033);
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
    const int dateiname = rs ? rs->fieldIndex(albumdb::AlbumNames(auftrag.sprache).fileName()) : -1;
    platform::files::CopyOptions ersetzen;
    ersetzen.overwrite = true;
    ersetzen.createFolders = true;
    ersetzen.sync = false;
    // The copies run ahead on the queue's threads and never replace a file
    // there: a record may still be stopped at before them. A name that is
    // taken is copied over when its record's turn comes.
    platform::files::CopyOptions neu = ersetzen;
    neu.overwrite = false;
    neu.startWriteBack = true;

    // Each folder is read once for the lookups; the copies join what was read.
    platform::files::OutsideNames vonNamen(auftrag.appPath), nachNamen(zielVerzeichnis);

    // A record read ahead: its names checked, its copy started.
    struct Satz {
        QString von, nach;
        QString problem;      // the message of a name that breaks the rule
        bool kopiert = false; // its copy is on the queue
        qint64 groesse = 0;
    };
    const auto lesen = [&] {
        Satz satz;
        const QVariant wert = dateiname >= 0 ? rs->value(dateiname) : QVariant();
        const QString gespeichert = wert.isNull() ? QString() : wert.toString();
        const auto von = vonNamen.check(gespeichert);
        const auto nach = nachNamen.check(gespeichert);
        if (!von.ok() || (!nach.ok() && nach.problem != NameProblem::FolderMissing)) {
            satz.problem = namensMeldung(auftrag.appPath, gespeichert);
        } else if (!nach.ok()) {
            // The target folder went away since it was chosen.
            satz.problem = kopierMeldung(von.path, zielVerzeichnis, settings::text(2193));
        } else {
            satz.von = von.path;
            satz.nach = nach.path;
            const auto facts = von.facts();
            // A missing file is reported by the copy, whatever the filter.
            if (!facts || auftrag.filter.lässtDurch(facts->modified)) {
                satz.groesse = facts ? facts->size : 0;
                satz.kopiert = true;
            }
        }
        return satz;
    };

    platform::files::CopyQueue kopien;
    std::deque<Satz> voraus;
    long zähler = 1;
    for (;;) {
        while (qsizetype(voraus.size()) < KopienVoraus && !quelle.amEnde()) {
            voraus.push_back(lesen());
            if (voraus.back().kopiert) {
                kopien.push(voraus.back().von, voraus.back().nach, neu);
                nachNamen.making(voraus.back().nach);
            }
            quelle.weiter();
        }
        if (voraus.empty())
            break;
        const Satz satz = std::move(voraus.front());
        voraus.pop_front();
        QString problem = satz.problem;
        if (satz.kopiert) {
            auto kopie = kopien.take();
            nachNamen.made(satz.nach, kopie.ok());
            if (kopie.status == CopyStatus::TargetExists) {
                kopie = platform::files::copyFile(satz.von, satz.nach, ersetzen);
                nachNamen.added(satz.nach);
            }
            if (kopie.ok()) {
                ++ergebnis.geschrieben;
                ergebnis.datenmenge += satz.groesse;
                if (fortschritt.datenmenge)
                    fortschritt.datenmenge(ergebnis.datenmenge);
                if (fortschritt.ereignisse)
                    fortschritt.ereignisse();
            } else {
                problem = kopierMeldung(satz.von, satz.nach, kopierGrund(kopie));
            }
        }
        if (!problem.isEmpty()) {
            if (!überspringenOderStoppen(problem)) {
                ergebnis.ausgang = Ausgang::Gestoppt;
                break;
            }
            ++ergebnis.uebersprungen;
        }
        ++zähler;
        if (fortschritt.arbeitsfortschritt)
            fortschritt.arbeitsfortschritt(settings::text(1008) + QString::number(zähler));
        if (zähler % 20 == 0 && fortschritt.ereignisse)
            fortschritt.ereignisse();
        if (fortschritt.abgebrochen && fortschritt.abgebrochen()) {
            ergebnis.ausgang = Ausgang::Abgebrochen;
            break;
        }
    }
    // The records after a stop or a cancel keep no copy; the user hears of
    // one that could not be taken back.
    const QStringList geblieben = vorausZurücknehmen(kopien);
    if (!geblieben.isEmpty())
        platform::msgBox(geblieben.join(CrLf), platform::Buttons::Ok, platform::Icon::Exclamation);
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
