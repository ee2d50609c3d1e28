// The export window's commands: the two exports of the target-folder mode,
// the preparation of the hand-over, cancel and help.
#include "exportform.h"

#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "exchange/dragfeld.h"
#include "region/region.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace exchange {

ExportAuftrag ExportForm::auftrag(bool markiert) const {
    // A snapshot: later changes to the date limits or options do not reach a running export. The
    // limits must therefore be taken over from the fields before this is called.
    ExportAuftrag a;
    a.appPath = m_anbindung.album.programFolder;
    a.sprache = m_anbindung.album.sprache;
    a.nutzerdefinierteFelder = album::vadud().ND.ListNutzerdefinierteFelder;
    a.markiert = markiert;
    a.filter = {optDatumEinbeziehen->isChecked(), DatumVon, DatumBis};
    return a;
}

// The functions hold a pointer to the window, so it must outlive the walk that calls them.
// ereignisse lets clicks through while the walk runs; that is how Cancel can set Abgebrochen, and
// why other controls have to be locked meanwhile.
Fortschritt ExportForm::fortschritt() {
    Fortschritt f;
    f.abgebrochen = [this] { return Abgebrochen; };
    f.ereignisse = [] { QCoreApplication::processEvents(); };
    f.arbeitsfortschritt = [this](const QString& text) { lblArbeitsfortschritt->setText(text); };
    f.datenmenge = [this](qint64 bytes) { txtDatenmenge->setText(datenmengeText(bytes)); };
    return f;
}

void ExportForm::datumsgrenzenÜbernehmen() {
    // While the first field shows catalogue text 1110, both limits keep their values, whatever the
    // second field holds.
    if (txtDatumVon->text() == settings::text(1110))
        return;
    // A text that cannot be read as a date leaves its limit as it was; the two limits are judged
    // separately.
    if (const auto von = platform::readShortDate(txtDatumVon->text()))
        DatumVon = *von;
    if (const auto bis = platform::readShortDate(txtDatumBis->text()))
        DatumBis = *bis;
}

ExportAusführung ExportForm::ausführung(bool markiert) {
    // The result set is asked for anew with each run, and null is passed on if nothing supplies
    // one.
    return ExportAusführung(auftrag(markiert),
                            m_anbindung.ergebnismenge ? m_anbindung.ergebnismenge() : nullptr,
                            m_anbindung.ergebnismengeBewegt, fortschritt());
}

// Cancel is not among the locked controls and stays usable during a run.
void ExportForm::befehlSperren(bool gesperrt) {
    for (QWidget* w :
         {static_cast<QWidget*>(CheckVadud), static_cast<QWidget*>(CheckDatenbank),
          static_cast<QWidget*>(optDatumEinbeziehen),
          static_cast<QWidget*>(optDatumNichtEinbeziehen),
          static_cast<QWidget*>(btnKopierealleVadud), static_cast<QWidget*>(btnMerkerSpalte)})
        w->setEnabled(!gesperrt);
    // Unlocking must not enable the date buttons while the date filter is off, so they follow the
    // option as well as the lock.
    const bool datum = optDatumEinbeziehen->isChecked();
    btnDatumVon->setEnabled(!gesperrt && datum);
    btnDatumBis->setEnabled(!gesperrt && datum);
}

void ExportForm::befehl(bool markiert) {
    // A cancel of an earlier run would otherwise end this one at its first question. The checks
    // below return before anything is locked, so the window stays usable after them.
    Abgebrochen = false;
    if (!CheckVadud->isChecked() && !CheckDatenbank->isChecked()) {
        platform::msgBox(settings::text(2020));
        return;
    }
    if (CheckDatenbank->isChecked() && !CheckVadud->isChecked() &&
        !platform::askYesNo(settings::text(2021)))
        return;

    platform::setMousePointer(platform::Pointer::Hourglass);
    befehlSperren(true);
    // From here until the walk has returned, btnAbbrechen_Click hides the window instead of
    // closing it.
    m_läuft = true;
    // Must come before ausführung, which copies the limits into the order.
    datumsgrenzenÜbernehmen();
    const BefehlsAusgang ausgang = ausführung(markiert).ausführen(
        CheckDatenbank->isChecked(), CheckVadud->isChecked(), ZielVerzeichnis);
    m_läuft = false;
    platform::setMousePointer(platform::Pointer::Default);

    const BefehlsEnde ende = befehlsEnde(ausgang);
    lblArbeitsfortschritt->setText(ende.arbeitsfortschritt);
    platform::msgBox(ende.meldung);
    // After a cancel the window is already hidden, and this is the close that was put off.
    close();
}

void ExportForm::btnKopierealleVadud_Click() {
    befehl(false);
}

void ExportForm::btnMerkerSpalte_Click() {
    befehl(true);
}

void ExportForm::btnExportVorbereiten_Click() {
    Abgebrochen = false;
    if (!OptInAndereAnwendung->isChecked())
        return;
    platform::setMousePointer(platform::Pointer::Hourglass);
    datumsgrenzenÜbernehmen();
    // A second press while the database fills would fill it twice at once.
    btnExportVorbereiten->setEnabled(false);
    m_läuft = true;
    // Only the database is filled here; no files are copied. With OptAlleDateien off the marked
    // records are taken.
    const Ergebnis e = ausführung(!OptAlleDateien->isChecked()).exportdatenbank();
    m_läuft = false;
    btnExportVorbereiten->setEnabled(true);
    platform::setMousePointer(platform::Pointer::Default);
    // The flag is tested before the outcome, so a cancel closes the window even if the fill had
    // finished by then.
    if (Abgebrochen) {
        lblArbeitsfortschritt->setText(settings::text(2220));
        close();
        return;
    }
    if (e.ausgang != Ausgang::Fertig) {
        // Nothing to hand over: the drag source stays hidden.
        lblArbeitsfortschritt->setText(settings::text(2235));
        return;
    }
    lblArbeitsfortschritt->setText(settings::text(1007));
    // The drag source appears only after a complete fill, so an unfinished database is not offered
    // for the hand-over.
    Label8->show();
    txtDragDropDatenbank->show();
    platform::msgBox(settings::text(3068));
}

void ExportForm::btnAbbrechen_Click() {
    // This does not interrupt anything by itself: the walk learns of it when it next asks
    // fortschritt's abgebrochen.
    Abgebrochen = true;
    platform::setMousePointer(platform::Pointer::Default);
    // During a command the window only goes out of sight: the command
    // closes it when its walk has returned, never under the running walk.
    if (m_läuft)
        hide();
    else
        close();
}

void ExportForm::btnHilfe_Click() {
    const albumdb::AlbumContext& album = m_anbindung.album;
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(album.programFolder, album.sprache, QStringLiteral("vadud.HLP")));
}

} // namespace exchange
