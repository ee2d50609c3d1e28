#include "maintenance/generierungslauf.h"

#include "dialogs/dialogs.h"
#include "files/displayname.h"
#include "files/fileops.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "jet/rowreader.h"
#include "maintenance/generierungssaetze.h"
#include "maintenance/generierungsvariablen.h"
#include "maintenance/pruefen1regeln.h"
#include "picture/kopfgroesse.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>

#include <exception>
#include <vector>

namespace maintenance {
namespace {

using settings::text;

// The stored names the album holds, as the album compares them: without
// regard to case. One read before the run instead of one query per entry.
QSet<QString> gespeicherteNamen(jet::Database& dbNeu) {
    const QStringList gelesen =
        jet::readTexts(dbNeu, QStringLiteral("SELECT ") + text(1028) + QStringLiteral(" FROM ") +
                                  text(2529) + QStringLiteral(";"));
    QSet<QString> namen;
    namen.reserve(gelesen.size());
    for (const QString& name : gelesen) {
        // A record without a name (read as "") matches no entry.
        if (!name.isEmpty())
            namen.insert(name.toCaseFolded());
    }
    return namen;
}

// The records of the run go to the album in batches, by count and by
// time; before any box the batch is written, so that no box keeps the album
// locked for the other programs, and whatever ends the run writes it too.
class Stapel {
public:
    Stapel(jet::Database& db, int größe, int millisekunden)
        : m_db(db), m_größe(qMax(1, größe)), m_millisekunden(millisekunden) {}
    ~Stapel() {
        try {
            beenden();
        } catch (...) {
            // The error that ended the run is the one reported.
        }
    }
    void vorDemSatz() {
        if (m_anzahl == 0) {
            m_db.beginTrans();
            m_offenSeit.start();
        }
        ++m_anzahl;
    }
    void nachDemSatz() {
        if (m_anzahl >= m_größe || m_offenSeit.hasExpired(m_millisekunden))
            beenden();
    }
    void beenden() {
        const bool offen = m_anzahl > 0;
        m_anzahl = 0;
        if (offen && m_db.inTransaction())
            m_db.commitTrans();
    }

private:
    jet::Database& m_db;
    const int m_größe;
    const int m_millisekunden;
    int m_anzahl = 0;
    QElapsedTimer m_offenSeit;
};

// Why an entry got no record, from an error of the engine or the library.
QString fehlerGrund(const std::exception& e) {
    if (const auto* jetFehler = dynamic_cast<const jet::JetError*>(&e))
        return QStringLiteral("Errornumber=") + QString::number(jetFehler->number()) +
               platform::CrLf + QStringLiteral("Errortext=") + jetFehler->description();
    return QString::fromLocal8Bit(e.what());
}

// An accepted entry whose file has been read and whose record is still to
// be written.
struct Vorgemerkt {
    QString eintrag;
    QString gespeichert;
    QString schlüssel;
    int jahr = 0;
    QDate geändert;
    prüfen1::Pixel pixel;
};

// The files of a few entries are read one after the other before their
// records are written one after the other: reading a header and inserting
// a record use very different code and memory, and alternating them for
// every entry costs each more than doing a few of the same in a row.
constexpr qsizetype kVormerkungen = 512;

} // namespace

QString GenerierungsLauf::fehlerText(const QString& eintrag, const QString& grund) {
    return text(2270) + platform::CrLf + platform::files::displayName(eintrag) + platform::CrLf +
           grund;
}

QString GenerierungsLauf::endeText(qsizetype übersprungen) {
    if (übersprungen == 0)
        return text(1441);
    return text(1441) + platform::CrLf + text(1478) + QString::number(übersprungen);
}

GenerierungsLauf::Ergebnis GenerierungsLauf::ausführen(const QStringList& einträge,
                                                       const LaufWerte& werte,
                                                       GenerierungsVariablen& variablen,
                                                       const Umgebung& umgebung) {
    using platform::Pointer;
    using platform::setMousePointer;
    Ergebnis ergebnis;
    jet::Database& db = *umgebung.db;

    NeueSätze neueSätze(db, werte);
    const QStringList& unbekannteSpalten = neueSätze.unbekannteSpalten();
    const int dateinameLänge = neueSätze.dateinameLänge();
    QSet<QString> imAlbum = gespeicherteNamen(umgebung.dbNeu ? *umgebung.dbNeu : db);

    Stapel stapel(db, umgebung.satzeJeTransaktion, umgebung.millisekundenJeTransaktion);
    // Every name is checked against the one program folder: its canonical
    // form is found once for the run, not once per entry.
    platform::files::OutsideNames programmOrdner(umgebung.appPath);
    bool außerhalbHinweisZeigen = true;

    std::vector<Vorgemerkt> vorgemerkt;
    vorgemerkt.reserve(kVormerkungen);
    QSet<QString> vorgemerkteSchlüssel;
    // A box about a record that could not be written: the batch written
    // first, the normal pointer while it shows.
    auto fehlerZeigen = [&](const QString& eintrag, const QString& grund) {
        ergebnis.übersprungen << eintrag;
        stapel.beenden();
        setMousePointer(Pointer::Default);
        platform::msgBox(fehlerText(eintrag, grund));
        setMousePointer(Pointer::Hourglass);
    };
    // Writes the records of the entries read so far, in their order.
    auto schreiben = [&] {
        for (const Vorgemerkt& satz : vorgemerkt) {
            try {
                stapel.vorDemSatz();
                // One statement: the record is written whole or not at all.
                neueSätze.schreiben(satz.jahr, satz.gespeichert,
                                    generierung::dateinameKurz(satz.eintrag), satz.geändert,
                                    satz.pixel);
                imAlbum.insert(satz.schlüssel);
                ++ergebnis.angelegt;
                stapel.nachDemSatz();
            } catch (const std::exception& e) {
                fehlerZeigen(satz.eintrag, fehlerGrund(e));
            }
        }
        vorgemerkt.clear();
        vorgemerkteSchlüssel.clear();
    };
    // The album's records for the grid, opened once they are written (the
    // last one current when the run wrote any, as after its own AddNew).
    auto fürDasGitter = [&] {
        auto gitter =
            std::make_shared<jet::Recordset>(db, QStringLiteral("Select * from ") + text(2529));
        if (ergebnis.angelegt > 0)
            gitter->MoveLast();
        ergebnis.recordset = gitter;
    };
    // Before anything that shows a box or ends the run: the records of the
    // entries before it are written, so that boxes come in the order of
    // the entries and no box keeps the album locked for the other programs.
    auto vorDerBox = [&] {
        schreiben();
        stapel.beenden();
    };
    // A box in the middle of the run, with the normal pointer while it shows.
    auto melden = [&](const QString& meldung) {
        vorDerBox();
        setMousePointer(Pointer::Default);
        platform::msgBox(meldung);
        setMousePointer(Pointer::Hourglass);
    };

    QElapsedTimer zuletztEreignisse;
    zuletztEreignisse.start();
    const qsizetype anzahl = einträge.size();
    for (qsizetype i = 0; i < anzahl; ++i) {
        const QString& eintrag = einträge[i];
        variablen.AktuellerDateiName = eintrag;
        if (umgebung.fortschritt)
            umgebung.fortschritt(eintrag);

        // The year: from the folders, else asked for.
        QString jahr = generierung::JahrAusPfad(eintrag);
        if (jahr.isEmpty()) {
            if (!variablen.GiltFürAlleFälle) {
                vorDerBox();
                if (umgebung.jahrFestlegen)
                    umgebung.jahrFestlegen();
            }
            if (variablen.JahrFestLegenAbgebrochen) {
                vorDerBox();
                platform::msgBox(QStringLiteral("Jahr festlegen wurde abgebrochen. Neue "
                                                "Datensätze generieren wird beendet"));
                setMousePointer(Pointer::Default);
                ergebnis.ende = Ende::JahrAbgebrochen;
                return ergebnis;
            }
            jahr = variablen.NutzerJahresZahl;
        }
        setMousePointer(Pointer::Hourglass);

        const QString gespeichert = generierung::gespeicherterName(eintrag, umgebung.appPath);
        const QString schlüssel = gespeichert.toCaseFolded();
        auto weiter = [&] {
            // The windows get their events a hundred times a second, which
            // keeps them responsive; asking the system for events after
            // every one of thousands of short entries costs the run more
            // than the entries' own checks.
            if (zuletztEreignisse.hasExpired(10)) {
                QCoreApplication::processEvents();
                zuletztEreignisse.start();
            }
            return !(umgebung.abbrechen && umgebung.abbrechen());
        };
        auto überspringen = [&](const QString& grund) {
            ergebnis.übersprungen << eintrag;
            if (!grund.isEmpty())
                melden(fehlerText(eintrag, grund));
        };

        // A name read for a record not written yet: that record first, so
        // that the test sees the album as it will be.
        if (vorgemerkteSchlüssel.contains(schlüssel))
            schreiben();
        if (imAlbum.contains(schlüssel)) {
            ergebnis.übersprungen << eintrag;
            if (!variablen.NichtNochmalWarnen && umgebung.duplikatWarnung) {
                vorDerBox();
                setMousePointer(Pointer::Default);
                umgebung.duplikatWarnung();
                setMousePointer(Pointer::Hourglass);
            }
        } else if (!gespeichert.startsWith(QLatin1String("+:"))) {
            ergebnis.übersprungen << eintrag;
            if (außerhalbHinweisZeigen) {
                melden(text(2160) + platform::CrLf + text(2161) + platform::CrLf +
                       platform::files::displayName(eintrag) + text(1409) + platform::CrLf +
                       text(1410) + platform::CrLf + text(2094));
                außerhalbHinweisZeigen = false;
            }
        } else if (!generierung::vierstelligeJahreszahl(jahr)) {
            // Only a year the dialog refused could get here; nothing of
            // the kind goes into the album.
            überspringen(QStringLiteral("Die Jahreszahl muss 4-stellig sein"));
        } else if (!unbekannteSpalten.isEmpty()) {
            überspringen(text(2272) + unbekannteSpalten.join(QStringLiteral(", ")));
        } else if (dateinameLänge > 0 && gespeichert.size() > dateinameLänge) {
            // The column would refuse it; said before anything is read.
            überspringen(text(1477) + QString::number(dateinameLänge));
        } else {
            // The name leads into the program folder, and the file is there;
            // everything is read before the record is begun.
            // The file is opened as it is checked: what is read is the file
            // that was checked, and it is looked up once.
            QFile datei;
            const platform::files::CheckedName name =
                programmOrdner.checkAndOpen(gespeichert, datei);
            // The check has mostly looked at the file already.
            const std::optional<QDate> geändert = name.changeDay();
            if (!name.ok() || !geändert) {
                // A file whose own name holds a backslash is there, but its
                // stored name reads the backslash as a folder's end.
                if (platform::files::backslashInName(gespeichert, umgebung.appPath))
                    überspringen(text(1476));
                else
                    überspringen(name.ok() ? text(2271) : text(2273));
            } else {
                const auto größe = datei.isOpen()
                                       ? platform::picture::groesseAusKopf(datei, name.path)
                                       : platform::picture::groesseAusKopf(name.path);
                vorgemerkt.push_back({eintrag, gespeichert, schlüssel, jahr.toInt(), *geändert,
                                      prüfen1::pixelAus(größe)});
                vorgemerkteSchlüssel.insert(schlüssel);
                if (qsizetype(vorgemerkt.size()) >= kVormerkungen)
                    schreiben();
            }
        }
        if (!weiter()) {
            vorDerBox();
            setMousePointer(Pointer::Default);
            ergebnis.ende = Ende::Abgebrochen;
            fürDasGitter();
            return ergebnis;
        }
    }
    vorDerBox();
    setMousePointer(Pointer::Default);
    fürDasGitter();
    return ergebnis;
}

} // namespace maintenance
