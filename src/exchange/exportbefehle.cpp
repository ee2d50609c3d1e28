// The export window's commands: the two exports of the target-folder mode,
// the preparation of the hand-over, cancel and help.
#include "exportform.h"

#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "exchange/dateienkopieren.h"
#include "exchange/dragfeld.h"
#include "exchange/exportdatenbank.h"
#include "exchange/exportquelle.h"
#include "jet/error.h"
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
namespace {

// A run over the marked records whose album cannot be read: the open
// failure's message.
Ergebnis markierteNichtLesbar(const ExportAuftrag& auftrag, const jet::JetError& e) {
    platform::msgBox(settings::text(2028) + platform::CrLf +
                         QDir::toNativeSeparators(ExportQuelle::albumPfad(auftrag.appPath)) +
                         platform::CrLf + QStringLiteral("Errorcode: ") +
                         QString::number(e.number()) + platform::CrLf +
                         QStringLiteral("Errortext: ") + e.description(),
                     platform::Buttons::Ok, platform::Icon::Critical);
    Ergebnis ergebnis;
    ergebnis.ausgang = Ausgang::Fehler;
    return ergebnis;
}

// Runs a walk over the selection of auftrag.
Ergebnis ueber(const ExportAuftrag& auftrag, jet::Recordset* ergebnismenge,
               const std::function<Ergebnis(ExportQuelle&)>& walk) {
    if (!auftrag.markiert) {
        ExportQuelle quelle(ergebnismenge);
        return walk(quelle);
    }
    std::unique_ptr<ExportQuelle> quelle;
    try {
        quelle = ExportQuelle::markierte(auftrag);
    } catch (const jet::JetError& e) {
        return markierteNichtLesbar(auftrag, e);
    }
    return walk(*quelle);
}

} // namespace

ExportAuftrag ExportForm::auftrag(bool markiert) const {
    ExportAuftrag a;
    a.appPath = m_anbindung.album.programFolder;
    a.sprache = m_anbindung.album.sprache;
    a.nutzerdefinierteFelder = album::vadud().ND.ListNutzerdefinierteFelder;
    a.markiert = markiert;
    a.filter = {optDatumEinbeziehen->isChecked(), DatumVon, DatumBis};
    return a;
}

Fortschritt ExportForm::fortschritt() {
    Fortschritt f;
    f.abgebrochen = [this] { return Abgebrochen; };
    f.ereignisse = [] { QCoreApplication::processEvents(); };
    f.arbeitsfortschritt = [this](const QString& text) { lblArbeitsfortschritt->setText(text); };
    f.datenmenge = [this](qint64 bytes) {
        Datenmenge = bytes;
        txtDatenmenge->setText(datenmengeText(bytes));
    };
    return f;
}

void ExportForm::datumsgrenzenUebernehmen() {
    if (txtDatumVon->text() == settings::text(1110))
        return;
    if (const auto von = platform::readShortDate(txtDatumVon->text()))
        DatumVon = *von;
    if (const auto bis = platform::readShortDate(txtDatumBis->text()))
        DatumBis = *bis;
}

Ergebnis ExportForm::exportdatenbank(bool markiert) {
    const ExportAuftrag a = auftrag(markiert);
    jet::Recordset* rs = m_anbindung.ergebnismenge ? m_anbindung.ergebnismenge() : nullptr;
    const Ergebnis e =
        ueber(a, rs, [&](ExportQuelle& q) { return exportdatenbankFuellen(q, a, fortschritt()); });
    if (!markiert && m_anbindung.ergebnismengeBewegt)
        m_anbindung.ergebnismengeBewegt();
    return e;
}

Ergebnis ExportForm::dateien(bool markiert) {
    const ExportAuftrag a = auftrag(markiert);
    jet::Recordset* rs = m_anbindung.ergebnismenge ? m_anbindung.ergebnismenge() : nullptr;
    const Ergebnis e = ueber(a, rs, [&](ExportQuelle& q) {
        return dateienKopieren(q, ZielVerzeichnis, a, fortschritt());
    });
    if (!markiert && m_anbindung.ergebnismengeBewegt)
        m_anbindung.ergebnismengeBewegt();
    return e;
}

void ExportForm::befehlSperren(bool gesperrt) {
    for (QWidget* w :
         {static_cast<QWidget*>(CheckVadud), static_cast<QWidget*>(CheckDatenbank),
          static_cast<QWidget*>(optDatumEinbeziehen),
          static_cast<QWidget*>(optDatumNichtEinbeziehen),
          static_cast<QWidget*>(btnKopierealleVadud), static_cast<QWidget*>(btnMerkerSpalte)})
        w->setEnabled(!gesperrt);
    const bool datum = optDatumEinbeziehen->isChecked();
    btnDatumVon->setEnabled(!gesperrt && datum);
    btnDatumBis->setEnabled(!gesperrt && datum);
}

void ExportForm::befehl(bool markiert) {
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
    m_laeuft = true;
    bool fehler = false, gestoppt = false;
    long uebersprungen = 0;
    if (CheckDatenbank->isChecked()) {
        Datenmenge = 0;
        datumsgrenzenUebernehmen();
        const Ergebnis e = exportdatenbank(markiert);
        fehler = e.ausgang == Ausgang::Fehler;
    }
    if (CheckVadud->isChecked() && !Abgebrochen) {
        Datenmenge = 0;
        datumsgrenzenUebernehmen();
        const Ergebnis e = dateien(markiert);
        fehler = fehler || e.ausgang == Ausgang::Fehler;
        gestoppt = e.ausgang == Ausgang::Gestoppt;
        uebersprungen = e.uebersprungen;
    }
    m_laeuft = false;
    platform::setMousePointer(platform::Pointer::Default);

    // The end text says what happened: only a run that did everything it
    // was asked is "Fertig".
    if (Abgebrochen || gestoppt) {
        lblArbeitsfortschritt->setText(settings::text(2220));
        platform::msgBox(settings::text(2221));
    } else if (fehler || uebersprungen > 0) {
        lblArbeitsfortschritt->setText(settings::text(2235));
        QString text = settings::text(2233);
        if (uebersprungen > 0)
            text += platform::CrLf + settings::text(2234) + QString::number(uebersprungen);
        platform::msgBox(text);
    } else {
        lblArbeitsfortschritt->setText(settings::text(1007));
        platform::msgBox(settings::text(2022));
    }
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
    Datenmenge = 0;
    datumsgrenzenUebernehmen();
    // A second press while the database fills would fill it twice at once.
    btnExportVorbereiten->setEnabled(false);
    m_laeuft = true;
    const Ergebnis e = exportdatenbank(!OptAlleDateien->isChecked());
    m_laeuft = false;
    btnExportVorbereiten->setEnabled(true);
    platform::setMousePointer(platform::Pointer::Default);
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
    Label8->show();
    txtDragDropDatenbank->show();
    platform::msgBox(settings::text(3068));
}

void ExportForm::btnAbbrechen_Click() {
    Abgebrochen = true;
    platform::setMousePointer(platform::Pointer::Default);
    // During a command the window only goes out of sight: the command
    // closes it when its walk has returned, never under the running walk.
    if (m_laeuft)
        hide();
    else
        close();
}

void ExportForm::btnHilfe_Click() {
    const album::AlbumContext& album = m_anbindung.album;
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(album.programFolder, album.sprache, QStringLiteral("vadud.HLP")));
}

} // namespace exchange
