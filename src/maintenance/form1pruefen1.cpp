// Check 1 in the main window: the options, the frame of the run, the
// progress and the result; the walk itself is Prüfen1Lauf.
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/pixelausrechnen.h"
#include "maintenance/pruefen1lauf.h"
#include "maintenance/schreibtest.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace maintenance {
void Form1::btnPrüfen1_Click() {
    using settings::text;
    const albumdb::AlbumNames namen = m_album.names();
    m_bericht.lstNachPrüfen1Löschen.clear();
    SpaltenbreiteMerken();
    if (!Prüfen1Lauf::spaltenVorhanden(*db, namen)) {
        platform::msgBox(text(2147) + Zeilenumbruch + text(2148) + Zeilenumbruch + text(2149) +
                             Zeilenumbruch + text(2150) + Zeilenumbruch + text(2151),
                         platform::Buttons::Ok, platform::Icon::None, text(2139));
        platform::End();
        return;
    }
    DatumBreiteHoehe = Prüfen1Lauf::letzteBerechnung(*db, namen);
    Prüfen1Lauf::Umgebung umgebung = prüfen1Umgebung(namen);
    DuplikateAngezeigt = false;
    HochkommasAngezeigt = false;
    ButtonsDisabled();
    PrüfungBeginnen(text(1443));
    txtVadudRootOrdner->clear();
    if (!LogÖffnen())
        return;
    SpaltenbreiteWiederherstellen();
    const bool fertig = prüfen1Laufen(std::move(umgebung));
    if (Data1->Recordset())
        Data1->Refresh();
    if (blnMitBH && fertig)
        Prüfen1Lauf::berechnungVermerken(*db, namen);
    SpaltenbreiteWiederherstellen();
    ButtonsEnabled();
}

Prüfen1Lauf::Umgebung Form1::prüfen1Umgebung(const albumdb::AlbumNames& namen) {
    Prüfen1Lauf::Umgebung umgebung;
    umgebung.db = db;
    umgebung.namen = namen;
    umgebung.appPath = m_album.programFolder;
    umgebung.schreiben = prüfen1Optionen();
    umgebung.mitBH = blnMitBH;
    umgebung.nurNeue = blnNurNeue;
    umgebung.letzteBerechnung = DatumBreiteHoehe;
    return umgebung;
}

bool Form1::prüfen1Optionen() {
    // An album that cannot be written (opened read-only, or write-protected
    // since): the check still reports what it finds, but refreshes no column
    // and computes no size it could not store, and writes nothing at all.
    if (albumSchreibbar(*this)) {
        PixelAusrechnen frage(*this, this);
        frage.Form_Load();
        platform::showModally(&frage);
        return true;
    }
    platform::msgBox(datenbankName() + Zeilenumbruch + settings::text(1465));
    blnMitBH = false;
    blnNurNeue = false;
    return false;
}

bool Form1::prüfen1Laufen(Prüfen1Lauf::Umgebung umgebung) {
    using settings::text;
    const auto fortschritt = [this](long satzNummer) {
        lblArbeitsfortschritt->setText(text(1008) + QLatin1Char(' ') + QString::number(satzNummer));
    };
    umgebung.fortschritt = [fortschritt](long satzNummer) {
        fortschritt(satzNummer);
        QCoreApplication::processEvents();
    };
    umgebung.fehler = [](const QString& zeile) {
        platform::setMousePointer(platform::Pointer::Default);
        platform::msgBox(zeile);
    };
    m_bericht.SatzNummer = 1;
    platform::setMousePointer(platform::Pointer::Hourglass);
    Prüfen1Lauf lauf(std::move(umgebung), m_bericht);
    rst = lauf.recordset();
    // The generation window and the column dialog write through db or open
    // it anew: not while the walk holds a batch open on it. However the walk
    // ends, they come back.
    const QList<QWidget*> befehle{btnGenerieren, btnNutzerdefinierteFelderAnlegen};
    struct Aufräumen {
        const QList<QWidget*>& befehle;
        ~Aufräumen() {
            for (QWidget* befehl : befehle)
                befehl->setEnabled(true);
        }
    } aufräumen{befehle};
    for (QWidget* befehl : befehle)
        befehl->setEnabled(false);
    const bool fertig = lauf.laufen();
    fortschritt(m_bericht.SatzNummer);
    platform::setMousePointer(platform::Pointer::Default);
    LogBeenden(text(1396));
    lauf.recordset()->close();
    return fertig;
}

} // namespace maintenance
