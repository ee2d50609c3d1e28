#include "importlauf.h"

#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "exchange/exportquelle.h"
#include "exchange/kopienvoraus.h"
#include "files/copyqueue.h"
#include "files/displayname.h"
#include "files/fileops.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace exchange {
namespace {

using platform::CrLf;
using platform::files::CopyStatus;

// Records per transaction: each commit first waits for the batch's files to
// reach the disk.
constexpr int ImportStapel = 1000;

void importFehlerMeldung(const QString& text) {
    platform::msgBox(text, platform::Buttons::Ok, platform::Icon::Critical);
}

QString importFehlerZeilen(const jet::JetError& e) {
    return QStringLiteral("Errortext=") + e.description() + CrLf + QStringLiteral("Errornumber=") +
           QString::number(e.number()) + CrLf;
}

// The export database or this album cannot be read: nothing is imported.
void nichtLesbar(const QString& pfad, const jet::JetError& e) {
    QString text = settings::text(2029) +
                   platform::files::displayName(QDir::toNativeSeparators(pfad)) + CrLf +
                   settings::text(2030) + CrLf + importFehlerZeilen(e);
    if (e.number() == jet::Err::NoSuchTable)
        text += CrLf + settings::text(2226);
    importFehlerMeldung(text);
}

// A file of this name is in this album already: skip the record (true) or
// stop the import (false).
bool vorhandeneÜberspringen(const QString& ziel) {
    const QString text = settings::text(2095) + CrLf +
                         platform::files::displayName(QDir::toNativeSeparators(ziel)) + CrLf +
                         settings::text(2096) + CrLf + settings::text(2097) + CrLf + CrLf +
                         settings::text(2098) + CrLf + settings::text(2099);
    return platform::msgBox(text, platform::Buttons::OkCancel) == platform::Answer::Ok;
}

QString importNamensMeldung(const QString& datenbank, const QString& gespeichert) {
    return settings::text(2031) + QDir::toNativeSeparators(datenbank) + CrLf +
           platform::files::displayName(gespeichert) + CrLf + settings::text(2032) + CrLf +
           settings::text(2232);
}

[[noreturn]] void spalteFehlt(const QString& name) {
    throw jet::JetError(jet::Err::ItemNotFound,
                        QStringLiteral("Item not found in this collection: ") + name);
}

// The open export database: its own workspace, read only (the import never
// writes it), closed with the object.
struct ImportQuelle {
    std::unique_ptr<jet::Workspace> ws;
    std::unique_ptr<jet::Recordset> rs;
    std::vector<int> spalten; // the twelve columns, in order
    int dateiname = -1;
    ~ImportQuelle() {
        rs.reset();
        if (ws)
            ws->close();
    }
};

// This album, opened for the appends on a workspace of the import's own.
struct ImportZiel {
    std::unique_ptr<jet::Workspace> ws;
    jet::Database* db = nullptr;
    std::unique_ptr<jet::Recordset> rs;
    std::vector<int> spalten;
    ~ImportZiel() {
        rs.reset();
        if (db && db->isOpen() && db->inTransaction()) {
            try {
                db->rollback();
            } catch (const jet::JetError&) {
            }
        }
        if (ws)
            ws->close();
    }
};

QString importAnweisung(const QString& tabelle) {
    return QStringLiteral(" SELECT ") + tabelle + QStringLiteral(".* FROM ") + tabelle;
}

} // namespace

Abgelegt abgelegt(const QMimeData* daten) {
    Abgelegt a;
    if (!daten)
        return a;
    if (daten->hasUrls()) {
        a.hatDaten = true;
        const QList<QUrl> urls = daten->urls();
        if (urls.size() == 1 && urls.first().isLocalFile()) {
            a.text = urls.first().toLocalFile();
            a.istPfad = true;
        } else {
            QStringList namen;
            for (const QUrl& u : urls)
                namen << u.toDisplayString();
            a.text = namen.join(QLatin1Char(' '));
        }
        return a;
    }
    if (daten->hasText()) {
        a.hatDaten = true;
        a.text = daten->text();
        while (a.text.endsWith(QLatin1Char('\n')) || a.text.endsWith(QLatin1Char('\r')))
            a.text.chop(1);
        a.istPfad = !a.text.isEmpty();
    }
    return a;
}

QString abgelegteDatenbankPrüfen(const Abgelegt& drop, const QString& appPath) {
    if (!drop.hatDaten)
        return settings::text(2240);
    const QString falsch = settings::text(2241) + CrLf + platform::files::displayName(drop.text);
    if (!drop.istPfad || !QDir::isAbsolutePath(drop.text))
        return falsch;
    const QFileInfo datei(drop.text);
    if (datei.fileName() != albumdb::ExportDatenbankName || !datei.isFile())
        return falsch;
    // A link may name the file; the file itself must carry the name too.
    const QFileInfo echt(datei.canonicalFilePath());
    if (echt.fileName() != albumdb::ExportDatenbankName || !echt.isFile())
        return falsch;
    if (echt.absolutePath() == QFileInfo(appPath).canonicalFilePath())
        return settings::text(2242);
    return {};
}

ImportErgebnis importieren(const ImportAuftrag& auftrag, const ImportFortschritt& fortschritt) {
    ImportErgebnis ergebnis;
    const albumdb::AlbumNames names(auftrag.sprache);
    const QString tabelle = names.table();
    const QStringList spalten = names.standardColumns().mid(1);
    const QString exportOrdner = QFileInfo(QFileInfo(auftrag.datenbank).canonicalFilePath()).path();
    const QString albumPfad = ExportQuelle::albumPfad(auftrag.appPath);

    ImportQuelle quelle;
    try {
        quelle.ws = jet::Workspace::create();
        jet::Database* db = quelle.ws->openDatabase(auftrag.datenbank, false, true);
        quelle.rs = std::make_unique<jet::Recordset>(*db, importAnweisung(tabelle),
                                                     jet::RecordsetType::Snapshot);
        for (const QString& s : spalten) {
            const int i = quelle.rs->fieldIndex(s);
            if (i < 0)
                spalteFehlt(s);
            quelle.spalten.push_back(i);
        }
        quelle.dateiname = quelle.rs->fieldIndex(names.fileName());
    } catch (const jet::JetError& e) {
        nichtLesbar(auftrag.datenbank, e);
        ergebnis.gelesen = false;
        ergebnis.ausgang = Ausgang::Fehler;
        return ergebnis;
    }

    ImportZiel ziel;
    try {
        ziel.ws = jet::Workspace::create();
        ziel.db = ziel.ws->openDatabase(albumPfad, false, false);
        ziel.rs = std::make_unique<jet::Recordset>(*ziel.db, tabelle, jet::RecordsetType::Table);
        for (const QString& s : spalten) {
            const int i = ziel.rs->fieldIndex(s);
            if (i < 0)
                spalteFehlt(s);
            ziel.spalten.push_back(i);
        }
        ziel.db->beginTrans();
    } catch (const jet::JetError& e) {
        nichtLesbar(albumPfad, e);
        ergebnis.gelesen = false;
        ergebnis.ausgang = Ausgang::Fehler;
        return ergebnis;
    }

    platform::files::CopyOptions optionen;
    optionen.overwrite = false;
    optionen.createFolders = true;
    optionen.sync = false;
    optionen.startWriteBack = true;

    // The records of the batch in progress, which a failed commit takes back.
    long imStapel = 0;
    const auto stapelAbschließen = [&] {
        if (imStapel > 0) {
            // The files first: a committed record never names a file that a
            // crash could still take away.
            const QString fehler = platform::files::syncFileSystem(auftrag.appPath);
            if (!fehler.isEmpty())
                throw jet::JetError(jet::Err::DiskError, fehler);
        }
        ziel.db->commitTrans();
        imStapel = 0;
    };

    // Every name is checked against both folders; each folder is read once
    // for the lookups, and the copies made here join what was read.
    platform::files::OutsideNames vonNamen(exportOrdner), nachNamen(auftrag.appPath);

    // The file copied for the record in turn, until its record is appended,
    // and the files of the batch's appended records: a record that cannot
    // be written, or a batch taken back, takes its files back too.
    struct Kopie {
        QString pfad;
        platform::files::CopiedFile datei;
    };
    std::optional<Kopie> offen;
    std::vector<Kopie> stapelKopien;
    const auto zurücknehmen = [](const Kopie& k) {
        return platform::files::undoCopy(k.pfad, k.datei);
    };

    // The records read ahead of the one in turn: their names checked, their
    // values read, their copies started on the queue's threads. Only the
    // record in turn is ever appended; the copies of those read ahead go
    // again when the import ends before them.
    struct Satz {
        QString gespeichert, von, nach;
        bool kopiert = false; // its copy is on the queue; else its name was refused
        std::vector<QVariant> werte;
    };
    const auto lesen = [&] {
        Satz satz;
        const QVariant wert =
            quelle.dateiname >= 0 ? quelle.rs->value(quelle.dateiname) : QVariant();
        satz.gespeichert = wert.isNull() ? QString() : wert.toString();
        const auto von = vonNamen.check(satz.gespeichert);
        const auto nach = nachNamen.check(satz.gespeichert);
        if (von.ok() && nach.ok()) {
            satz.von = von.path;
            satz.nach = nach.path;
            satz.kopiert = true;
            satz.werte.reserve(quelle.spalten.size());
            for (const int spalte : quelle.spalten)
                satz.werte.push_back(quelle.rs->value(spalte));
        }
        return satz;
    };
    platform::files::CopyQueue kopien;
    std::deque<Satz> voraus;
    // The copies of the records read ahead that stay although they were to
    // go, for the message.
    const auto vorausVerwerfen = [&] {
        QString dateien;
        for (const QString& zeile : vorausZurücknehmen(kopien))
            dateien += zeile + CrLf;
        voraus.clear();
        return dateien;
    };

    long satzzähler = 1;
    long addErr = 0;
    const auto fortschrittZeigen = [&] {
        if (fortschritt.arbeitsfortschritt)
            fortschritt.arbeitsfortschritt(settings::text(1008) + QString::number(satzzähler));
        if (satzzähler % 20 == 0 && fortschritt.ereignisse)
            fortschritt.ereignisse();
    };

    try {
        for (;;) {
            while (qsizetype(voraus.size()) < KopienVoraus && !quelle.rs->isEOF()) {
                voraus.push_back(lesen());
                if (voraus.back().kopiert) {
                    kopien.push(voraus.back().von, voraus.back().nach, optionen);
                    nachNamen.making(voraus.back().nach);
                }
                quelle.rs->MoveNext();
            }
            if (voraus.empty())
                break;
            const Satz satz = std::move(voraus.front());
            voraus.pop_front();
            bool anfügen = false, stoppen = false;
            QString problem;
            if (!satz.kopiert) {
                problem = importNamensMeldung(auftrag.datenbank, satz.gespeichert);
            } else {
                const auto kopie = kopien.take();
                nachNamen.made(satz.nach, kopie.ok());
                if (kopie.ok()) {
                    offen = Kopie{satz.nach, kopie.made};
                    anfügen = true;
                } else if (kopie.status == CopyStatus::TargetExists)
                    stoppen = !vorhandeneÜberspringen(satz.nach);
                else
                    problem = kopierMeldung(satz.von, satz.nach, kopierGrund(kopie));
            }
            if (!problem.isEmpty())
                stoppen = !überspringenOderStoppen(problem);
            ++satzzähler;
            fortschrittZeigen();
            if (stoppen) {
                ergebnis.ausgang = Ausgang::Gestoppt;
                break;
            }
            if (anfügen) {
                addErr = 0;
                try {
                    try {
                        ziel.rs->AddNew();
                    } catch (const jet::JetError& e) {
                        addErr = e.number();
                        throw;
                    }
                    for (size_t i = 0; i < ziel.spalten.size(); ++i)
                        ziel.rs->setValue(ziel.spalten[i], satz.werte[i]);
                    ziel.rs->Update();
                } catch (...) {
                    if (ziel.rs->editing())
                        ziel.rs->CancelUpdate();
                    throw;
                }
                ++ergebnis.angefuegt;
                stapelKopien.push_back(std::move(*offen));
                offen.reset();
                if (++imStapel == ImportStapel) {
                    stapelAbschließen();
                    stapelKopien.clear();
                    ziel.db->beginTrans();
                }
            } else {
                ++ergebnis.uebersprungen;
            }
            fortschrittZeigen();
            if (fortschritt.abgebrochen && fortschritt.abgebrochen()) {
                ergebnis.ausgang = Ausgang::Abgebrochen;
                break;
            }
        }
        if (const QString geblieben = vorausVerwerfen(); !geblieben.isEmpty())
            importFehlerMeldung(geblieben);
        stapelAbschließen();
    } catch (const jet::JetError& e) {
        // The record that failed was taken back whole, and so is the file
        // copied for it; the records before it stay, unless their batch
        // cannot be committed either, which takes their files back as well.
        QString dateien;
        if (offen) {
            const auto weg = zurücknehmen(*offen);
            dateien += (weg.ok() ? settings::text(2262) : settings::text(2263)) +
                       QDir::toNativeSeparators(offen->pfad) + CrLf;
            if (!weg.ok() && !weg.error.isEmpty())
                dateien += weg.error + CrLf;
        }
        dateien += vorausVerwerfen();
        try {
            if (ziel.db->inTransaction())
                stapelAbschließen();
        } catch (const jet::JetError&) {
            try {
                if (ziel.db->inTransaction())
                    ziel.db->rollback();
            } catch (const jet::JetError&) {
            }
            long entfernt = 0;
            for (const Kopie& k : stapelKopien) {
                const auto weg = zurücknehmen(k);
                if (weg.ok())
                    ++entfernt;
                else
                    dateien += settings::text(2263) + QDir::toNativeSeparators(k.pfad) + CrLf;
            }
            if (entfernt > 0)
                dateien += settings::text(2264) + QString::number(entfernt) + CrLf;
            ergebnis.angefuegt -= imStapel;
        }
        // The record's number in the album, where the user finds it: the
        // one after the album's records as they stand now.
        long imAlbum = -1;
        try {
            jet::Recordset anzahl(*ziel.db, QStringLiteral("SELECT COUNT(*) FROM ") + tabelle);
            imAlbum = anzahl.value(0).toLongLong();
        } catch (const jet::JetError&) {
        }
        importFehlerMeldung(settings::text(2029) + QDir::toNativeSeparators(albumPfad) + CrLf +
                            settings::text(2030) + CrLf + settings::text(2027) +
                            (imAlbum < 0 ? QStringLiteral("?") : QString::number(imAlbum + 1)) +
                            CrLf + QStringLiteral("AddErr: ") + QString::number(addErr) + CrLf +
                            QStringLiteral("UpdErr: ") + QString::number(e.number()) + CrLf +
                            importFehlerZeilen(e) + dateien);
        ergebnis.ausgang = Ausgang::Fehler;
    }
    return ergebnis;
}

QString importEndeText(const ImportErgebnis& ergebnis) {
    const QString angefuegt = settings::text(2239) + QString::number(ergebnis.angefuegt);
    switch (ergebnis.ausgang) {
    case Ausgang::Fertig:
        if (ergebnis.uebersprungen == 0)
            return settings::text(2089);
        return settings::text(2089) + CrLf + settings::text(2234) +
               QString::number(ergebnis.uebersprungen) + CrLf + angefuegt;
    case Ausgang::Abgebrochen:
    case Ausgang::Gestoppt:
        return settings::text(2237) + CrLf + angefuegt;
    case Ausgang::Fehler:
        break;
    }
    return settings::text(2238) + CrLf + angefuegt;
}

} // namespace exchange
