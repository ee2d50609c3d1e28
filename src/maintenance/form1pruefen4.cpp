// Check 4: pictures larger than the album's picture size, and the frame that
// check 4 and check 5 share in the main window (the marked record, the start
// options, the log, the progress, the cancel, the end); the walk over the
// records is BildprüfungLauf.
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "files/displayname.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/pruefen4form.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace maintenance {

void Form1::btnPrüfen4_Click() {
    BildprüfungLaufen(BildprüfungLauf::Art::Größe);
}

void Form1::btnPrüfen4Abbrechen_Click() {
    using settings::text;
    platform::MessageBox frage;
    frage.text = text(1445);
    frage.title = text(1446);
    frage.buttons = platform::Buttons::YesNo;
    frage.defaultButton = 2;
    AbbruchPrüfen4 = platform::msgBox(frage) == platform::Answer::Yes;
}

void Form1::BildprüfungLaufen(BildprüfungLauf::Art art) {
    using settings::text;
    const bool größe = art == BildprüfungLauf::Art::Größe;
    if (!bildprüfungVorbereiten(größe))
        return;
    QPushButton* abbrechen = größe ? btnPrüfen4Abbrechen : btnPrüfen5Abbrechen;
    PrüfungBeginnen(m_bericht.PrüfenNummer);
    platform::setMousePointer(platform::Pointer::Hourglass);
    abbrechen->setEnabled(true);
    // An error of the album ends the run early; the handler's caller shows
    // it and makes the window ready again, the cancel button included.
    struct Aufräumen {
        QPushButton* knopf;
        ~Aufräumen() { knopf->setEnabled(false); }
    } aufräumen{abbrechen};
    if (!LogÖffnen(true))
        return;
    const QStringList namen = BildprüfungLauf::gespeicherteNamen(*db, m_album.names());
    const BildprüfungLauf::Ergebnis ergebnis =
        BildprüfungLauf(art, bildprüfungUmgebung(größe))
            .laufen(namen, bildprüfungStart(namen), m_bericht);
    platform::setMousePointer(platform::Pointer::Default);
    const QString abbruch = ergebnis.abgebrochen ? m_bericht.PrüfenNummer + text(1584) +
                                                       QString::number(ergebnis.letzter)
                                                 : QString();
    LogBeenden(text(größe ? 1386 : 1387), abbruch);
    abbrechen->setEnabled(false);
    ButtonsEnabled();
}

bool Form1::bildprüfungVorbereiten(bool größe) {
    using settings::text;
    MarkierterDateiname.clear();
    const std::shared_ptr<jet::Recordset>& angezeigt = Data1->Recordset();
    if (angezeigt && !angezeigt->isBOF() && !angezeigt->isEOF())
        MarkierterDateiname = angezeigt->value(m_album.names().fileName()).toString();
    if (MarkierterDateiname.isEmpty()) {
        platform::msgBox(text(1373));
        return false;
    }
    btnReset_Click();
    DuplikateAngezeigt = false;
    HochkommasAngezeigt = false;
    ButtonsDisabled();
    AbbruchPrüfen4 = false;
    AbbruchPrüfen5 = false;
    m_bericht.PrüfenNummer = text(größe ? 1360 : 1436);
    {
        Prüfen4Form optionen(*this, this);
        optionen.Form_Load();
        platform::showModally(&optionen);
    }
    // The dialog's cancel, its close box included, has enabled the buttons.
    return !Prüfen4FormAbgebrochen;
}

qsizetype Form1::bildprüfungStart(const QStringList& namen) {
    if (Prüfen4Alle)
        return 0;
    Prüfen4Alle = true;
    const qsizetype start = BildprüfungLauf::startBei(namen, MarkierterDateiname);
    if (start >= 0)
        return start;
    // Gone since the check started: the walk goes over all of them.
    platform::msgBox(QStringLiteral("Programmierfehler bei ") +
                     QStringLiteral("Data1.Recordset.FindFirst Dateiname='") +
                     platform::files::displayName(MarkierterDateiname) + QLatin1Char('\''));
    return 0;
}

BildprüfungLauf::Umgebung Form1::bildprüfungUmgebung(bool größe) {
    BildprüfungLauf::Umgebung umgebung;
    umgebung.appPath = m_album.programFolder;
    umgebung.twipsProPixelX = platform::twipsPerPixelX();
    umgebung.twipsProPixelY = platform::twipsPerPixelY();
    umgebung.fortschritt = [this](const QString& gespeichert) {
        lblArbeitsfortschritt->setText(platform::files::displayName(gespeichert));
        QCoreApplication::processEvents();
    };
    umgebung.abbrechen = [this, größe] { return größe ? AbbruchPrüfen4 : AbbruchPrüfen5; };
    return umgebung;
}

} // namespace maintenance
