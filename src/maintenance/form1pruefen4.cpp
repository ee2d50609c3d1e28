// Check 4: pictures larger than the album's picture size, and the frame that
// check 4 and check 5 share (the marked record, the start options, the log,
// the walk over the records, the end).
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "files/displayname.h"
#include "jet/recordset.h"
#include "maintenance/bildpruefung.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/pruefabfragen.h"
#include "maintenance/pruefen4form.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace maintenance {
namespace {

// The stored names of the album's records in the grid's order (by stored
// name, without regard to case); a record without a name as an empty one.
QStringList gespeicherteNamen(jet::Database& db) {
    QStringList namen;
    jet::Recordset alle(
        db, abfragen::standardDatensatzquelle(album::AlbumNames(settings::module1().Sprache)),
        jet::RecordsetType::Snapshot);
    const int spalte = alle.fieldIndex(settings::text(1028));
    for (; !alle.isEOF(); alle.MoveNext())
        namen << alle.value(spalte).toString();
    return namen;
}

} // namespace

void Form1::btnPrüfen4_Click() {
    BildprüfungLaufen(Bildprüfung::Größe);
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

void Form1::BildprüfungLaufen(Bildprüfung art) {
    using settings::text;
    const bool größe = art == Bildprüfung::Größe;
    QPushButton* abbrechen = größe ? btnPrüfen4Abbrechen : btnPrüfen5Abbrechen;

    MarkierterDateiname.clear();
    const std::shared_ptr<jet::Recordset>& angezeigt = Data1->Recordset();
    if (angezeigt && !angezeigt->isBOF() && !angezeigt->isEOF())
        MarkierterDateiname = angezeigt->value(text(1028)).toString();
    if (MarkierterDateiname.isEmpty()) {
        platform::msgBox(text(1373));
        return;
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
    if (Prüfen4FormAbgebrochen)
        return;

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

    const QStringList namen = gespeicherteNamen(*db);
    qsizetype start = 0;
    if (!Prüfen4Alle) {
        // The first record of the marked name, as the album compares names.
        start = -1;
        for (qsizetype i = 0; i < namen.size() && start < 0; ++i) {
            if (namen[i].compare(MarkierterDateiname, Qt::CaseInsensitive) == 0)
                start = i;
        }
        if (start < 0) {
            // Gone since the check started: the walk goes over all of them.
            platform::msgBox(QStringLiteral("Programmierfehler bei ") +
                             QStringLiteral("Data1.Recordset.FindFirst Dateiname='") +
                             platform::files::displayName(MarkierterDateiname) + QLatin1Char('\''));
            start = 0;
        }
        Prüfen4Alle = true;
    }

    bool abgebrochen = false;
    const qsizetype letzter = größe ? Prüfen4Durchlauf(namen, start, abgebrochen)
                                    : Prüfen5Durchlauf(namen, start, abgebrochen);

    platform::setMousePointer(platform::Pointer::Default);
    const QString abbruch =
        abgebrochen ? m_bericht.PrüfenNummer + text(1584) + QString::number(letzter) : QString();
    LogBeenden(text(größe ? 1386 : 1387), abbruch);
    abbrechen->setEnabled(false);
    ButtonsEnabled();
}

qsizetype Form1::Prüfen4Durchlauf(const QStringList& namen, qsizetype start, bool& abgebrochen) {
    const double twipsX = platform::twipsPerPixelX();
    const double twipsY = platform::twipsPerPixelY();
    const bildpruefung::Grenzen grenzen = bildpruefung::grenzen(twipsX, twipsY);
    qsizetype letzter = start;
    for (qsizetype i = start; i < namen.size(); ++i) {
        if (AbbruchPrüfen4) {
            abgebrochen = true;
            break;
        }
        if (const std::optional<QString> befund =
                bildpruefung::prüfen4Befund(namen[i], AppPath, grenzen, twipsX, twipsY))
            m_bericht.LogZeile(*befund);
        letzter = i + 1;
        lblArbeitsfortschritt->setText(platform::files::displayName(namen[i]));
        // After every record: the cancel button is heard before the next.
        QCoreApplication::processEvents();
    }
    // A cancel confirmed after the last record stops nothing more.
    return letzter;
}

} // namespace maintenance
