// Check 3: the files below the program folder that have no record. The walk
// writes every album file into the scratch table Temp_Haken; one outer join
// with the album table finds the files no record names.
#include "maintenance/form1.h"

#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/dateierfassung.h"
#include "maintenance/hakentabelle.h"
#include "maintenance/nachpruefen3.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace maintenance {
namespace {

// Longest stored name the scratch table and the album hold.
constexpr int kNamenLaenge = 255;
// How long the walk may keep the window's events waiting inside one folder.
constexpr int kEreignisAbstandMs = 50;

} // namespace

void Form1::btnPrüfen3_Click() {
    using settings::text;
    const int sprache = settings::module1().Sprache;
    // The scratch table is written: an album open read-only cannot take it.
    if (Lesemodus) {
        platform::msgBox(text(1583));
        return;
    }

    SpaltenbreiteMerken();
    DuplikateAngezeigt = false;
    HochkommasAngezeigt = false;
    ButtonsDisabled();
    AbbruchPrüfen3 = false;

    PrüfungBeginnen(text(1459));

    txtVadudRootOrdner->setText(AppPath);
    platform::setMousePointer(platform::Pointer::Hourglass);
    btnPrüfen3Abbrechen->setEnabled(true);
    m_bericht.lstNachPrüfen3Löschen.clear();

    // Whatever ends the run early (an error of the album) leaves the window
    // ready for the next check; the handler's caller shows the error.
    struct Aufraeumen {
        Form1& f;
        bool fertig = false;
        ~Aufraeumen() {
            if (fertig)
                return;
            if (f.db && f.db->isOpen() && f.db->inTransaction())
                f.db->rollback();
            f.btnPrüfen3Abbrechen->setEnabled(false);
        }
    } aufraeumen{*this};

    const QString wurzel = txtVadudRootOrdner->text();
    const QString T = text(2523);
    const QString F = text(2529);
    const QString D = text(1028);

    // The table comes with every album; one that lost it gets it back.
    if (!db->hasTable(T))
        db->execute(album::tempHookDdl(sprache));
    // One transaction for the whole walk: a hundred thousand rows may be
    // written at once, not each on its own.
    db->beginTrans();
    HakenTabelle haken(*db, T, D, text(2524));
    rstTempHaken = std::make_shared<jet::Recordset>(
        *db, QStringLiteral(" SELECT ") + T + QStringLiteral(".*") + QStringLiteral(" FROM ") + T);

    // Files that cannot have a row of their own: a second file whose name
    // differs from another's only in case (the table, like the album, tells
    // names apart without case), and a name too long for a record. No record
    // can name them, so they are reported with the join's findings.
    QStringList ohneZeile;
    // Names that differ only in case follow each other in the walk; the row
    // goes to the file a record shows, if a record shows one of them.
    QStringList gleicheNamen;
    auto gleicheNamenSchreiben = [&] {
        if (gleicheNamen.isEmpty())
            return;
        qsizetype mitZeile = 0;
        if (gleicheNamen.size() > 1) {
            for (qsizetype i = 0; i < gleicheNamen.size(); ++i) {
                if (hatDatensatz(*db, sprache, gleicheNamen[i], AppPath)) {
                    mitZeile = i;
                    break;
                }
            }
        }
        haken.aufnehmen(gleicheNamen[mitZeile]);
        for (qsizetype i = 0; i < gleicheNamen.size(); ++i) {
            if (i != mitZeile)
                ohneZeile << gleicheNamen[i];
        }
        gleicheNamen.clear();
    };
    auto datei = [&](const QString& gespeichert, const QString& /*pfad*/) {
        if (gespeichert.size() > kNamenLaenge) {
            ohneZeile << gespeichert;
            return;
        }
        if (!gleicheNamen.isEmpty() && vergleichOhneFall(gespeichert, gleicheNamen.first()) != 0)
            gleicheNamenSchreiben();
        gleicheNamen << gespeichert;
    };

    QElapsedTimer seitEreignissen;
    seitEreignissen.start();
    auto ereignisse = [&] {
        QCoreApplication::processEvents();
        seitEreignissen.restart();
    };
    DateiErfassung erfassung;
    erfassung.datei = datei;
    erfassung.ordnerBetreten = [&](const QString& ordner) {
        lblArbeitsfortschritt->setText(QStringLiteral("Rekursive ") + ordner);
        ereignisse();
    };
    erfassung.abbrechen = [&] {
        // Inside a large folder the cancel button is heard as well.
        if (seitEreignissen.elapsed() >= kEreignisAbstandMs)
            ereignisse();
        return AbbruchPrüfen3;
    };
    dateienRekursivErfassen(wurzel, erfassung);
    gleicheNamenSchreiben();
    // A cancelled walk leaves the rows of the part it went through.
    ohneZeile << haken.schreiben();
    db->commitTrans();

    if (AbbruchPrüfen3) {
        aufraeumen.fertig = true;
        btnPrüfen3Abbrechen->setEnabled(false);
        ButtonsEnabled();
        return;
    }

    if (!LogÖffnen())
        return;

    rst = std::make_shared<jet::Recordset>(
        *db, QStringLiteral("SELECT * FROM ") + T + QStringLiteral(" LEFT JOIN ") + F +
                 QStringLiteral(" ON ") + T + QLatin1Char('.') + D + QStringLiteral(" = ") + F +
                 QLatin1Char('.') + D + QStringLiteral(" WHERE (((") + F + QLatin1Char('.') + D +
                 QStringLiteral(") Is Null));"));

    m_bericht.lstNachPrüfen3Aufnehmen.clear();
    m_bericht.lstNachPrüfen3Löschen.clear();
    const QString spalte = T + QLatin1Char('.') + D;
    if (!(rst->isBOF() && rst->isEOF())) {
        for (rst->MoveFirst(); !rst->isEOF(); rst->MoveNext()) {
            m_bericht.PrüfDateiname = rst->value(spalte).toString();
            m_bericht.LogNichtInDatenbank(datenbankName());
        }
    }
    for (const QString& name : std::as_const(ohneZeile)) {
        m_bericht.PrüfDateiname = name;
        m_bericht.LogNichtInDatenbank(datenbankName());
    }

    platform::setMousePointer(platform::Pointer::Default);
    aufraeumen.fertig = true;
    LogBeenden(text(1402));
    btnPrüfen3Abbrechen->setEnabled(false);
    ButtonsEnabled();
}

void Form1::btnPrüfen3Abbrechen_Click() {
    using settings::text;
    platform::MessageBox frage;
    frage.text = text(1457);
    frage.title = text(1458);
    frage.buttons = platform::Buttons::YesNo;
    frage.icon = platform::Icon::Question;
    frage.defaultButton = 2;
    if (platform::msgBox(frage) == platform::Answer::Yes) {
        AbbruchPrüfen3 = true;
        platform::setMousePointer(platform::Pointer::Default);
    } else {
        AbbruchPrüfen3 = false;
    }
}

} // namespace maintenance
