/*
 * Runs the dialog that renames or deletes the file of one record in the main window. Form_Load
 * makes that record current in the main window's own recordset and puts its stored name into both
 * name fields. The rename and delete handlers pass the names to Umbenennung or Löschung, and the
 * outcome they return decides what the main window is told and whether the dialog stays. Closing
 * goes through schliessen, which drops a pending edit and only hides the form.
 */
#include "aendernform.h"

#include "files/storedname.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "grid/datagridmodel.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "renamer/aendernmeldungen.h"
#include "renamer/bildvorschau.h"
#include "renamer/loeschung.h"
#include "renamer/satzsuche.h"
#include "renamer/umbenennung.h"
#include "renamer/umtax.h"
#include "renamer/umtaxmeldungen.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <utility>

namespace renamer {
namespace {

namespace files = platform::files;

} // namespace

// Initialised at program start as a copy of an inline variable from an included header; that
// definition stands earlier in this translation unit, so it is ready first.
const QString AendernForm::Zeilenwechsel = meldung::Zeilenwechsel;

// Without a parent the main window becomes the parent. The form keeps a reference to umtax, so
// umtax has to outlive it.
AendernForm::AendernForm(Umtax& umtax, QWidget* parent)
    : QDialog(parent ? parent : &umtax), m_umtax(umtax) {
    setObjectName(QStringLiteral("AendernForm"));
    // A fixed window without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
}

AendernForm::~AendernForm() = default;

// Builds the controls once, without captions. The name fields and their labels get no geometry
// here, because their place depends on caption widths that beschriften sets on loading.
void AendernForm::createControls() {
    using platform::named;
    using platform::twipsRect;
    // Measures are in twips, 1440 to the inch: at 96 dpi, 15 twips make a pixel and the window is
    // 563 by 422 pixels.
    setFixedSize(platform::twipsToPixelsX(8445), platform::twipsToPixelsY(6330));
    Label1 = named(new QLabel(this), "Label1");
    txtAlterName = named(new QLineEdit(this), "txtAlterName");
    // Locked because the rename and delete handlers read this text back as the name that
    // identifies the record.
    txtAlterName->setEnabled(false);
    Label2 = named(new QLabel(this), "Label2");
    txtNeuerName = named(new QLineEdit(this), "txtNeuerName");

    const auto knopf = [this](const char* name, int left) {
        auto* b = platform::named(new QPushButton(this), name);
        b->setGeometry(twipsRect(left, 1320, 1635, 450));
        // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would
        // then take Enter for itself. With this off, Enter stays with the rename button.
        b->setAutoDefault(false);
        return b;
    };
    btnÄndernDateiname = knopf("btnÄndernDateiname", 1200);
    btnLöschen = knopf("btnLöschen", 2985);
    btnHilfe = knopf("btnHilfe", 4770);
    btnAbbrechen = knopf("btnAbbrechen", 6570);
    // Enter renames.
    btnÄndernDateiname->setDefault(true);

    Picture1 = named(new QWidget(this), "Picture1");
    // BildAnzeigen takes its position from here, so moving this hidden widget moves the preview.
    Picture1->setGeometry(twipsRect(1200, 2640, 4000, 3000));
    Picture1->hide();
    Image1 = named(new platform::ImageControl(this), "Image1");
    Image1->hide();

    connect(btnÄndernDateiname, &QPushButton::clicked, this,
            &AendernForm::btnÄndernDateiname_Click);
    connect(btnLöschen, &QPushButton::clicked, this, &AendernForm::btnLöschen_Click);
    connect(btnHilfe, &QPushButton::clicked, this, &AendernForm::btnHilfe_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &AendernForm::btnAbbrechen_Click);
}

// Needs the captions in place, since it measures the labels; beschriften therefore calls it last.
void AendernForm::placeNames() {
    // The boxes begin where the longer label ends (the design's place at
    // the least) and reach to the buttons' right edge.
    const QRect alt = platform::twipsRect(1200, 120, 7005, 375);
    const QRect neu = platform::twipsRect(1200, 660, 7005, 375);
    const int labelLeft = platform::twipsToPixelsX(120);
    const int labelWidth = qMax(Label1->sizeHint().width(), Label2->sizeHint().width());
    // At 15 twips a pixel the design's left edge is 80. Labels 90 pixels wide push it to 8 + 90 +
    // 4 = 102; labels of 60 would need only 72, so 80 stands.
    const int left = qMax(alt.left(), labelLeft + labelWidth + platform::twipsToPixelsX(60));
    const int right = alt.right();
    const int height = qMax(alt.height(), txtNeuerName->sizeHint().height());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 for the width.
    txtAlterName->setGeometry(left, alt.top(), right - left + 1, height);
    txtNeuerName->setGeometry(left, neu.top(), right - left + 1, height);
    Label1->setGeometry(labelLeft, alt.top(), labelWidth, height);
    Label2->setGeometry(labelLeft, neu.top(), labelWidth, height);
}

// Captions come first, then the search, then the names and preview. On false the name fields have
// not been filled, so the caller must not show the dialog.
bool AendernForm::Form_Load() {
    beschriften();
    const QString name = m_umtax.GeklickterDateiName;
    // After a refusal the other program may have finished with the record
    // only since: the set takes the record as it is now, or this try would
    // meet the same refusal.
    if (std::exchange(m_umtax.SatzNeuLesen, false))
        m_umtax.satzNeuLesen(name);
    // The first record of exactly that name in the main window's order.
    jet::Recordset* rs = m_umtax.daten().Recordset();
    bool gefunden = false;
    try {
        // A hit leaves the found record current, and a missing recordset counts as not found.
        gefunden = rs && findeGenau(*rs, m_umtax.album().names().fileName(), name);
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        return false;
    }
    // The search ran on the main window's own recordset, so the window is called before the result
    // is looked at, found or not.
    m_umtax.folgen();
    if (!gefunden) {
        platform::msgBox(meldung::satzNichtWiedergefunden());
        return false;
    }
    txtAlterName->setText(name);
    txtNeuerName->setText(name);
    if (hatVorschau(name))
        BildAnzeigen(name);
    return true;
}

void AendernForm::beschriften() {
    setWindowTitle(settings::text(1605));
    Label1->setText(settings::text(1606));
    Label2->setText(settings::text(1607));
    btnLöschen->setText(settings::text(1608));
    btnÄndernDateiname->setText(settings::text(1609));
    btnAbbrechen->setText(settings::text(1610));
    btnHilfe->setText(settings::text(3014));
    placeNames();
}

// Works in two steps: the picture's size alone gives the preview size, and only then is the
// picture loaded at that size. A failure in either step leaves the preview hidden and reports the
// path.
void AendernForm::BildAnzeigen(const QString& EchterStandort) {
    const QString pfad = files::resolveStoredName(EchterStandort, m_umtax.album().programFolder);
    const QPoint ecke = Picture1->pos();
    platform::setMousePointer(platform::Pointer::Hourglass);
    Image1->hide();
    const QSize pixel = platform::pictureSize(pfad);
    if (!pixel.isValid() || pixel.isEmpty()) {
        // The pointer is restored before the message box opens, or the hourglass would stay while
        // the user reads it.
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar(pfad);
        return;
    }
    const QSizeF twips(pixel.width() * platform::twipsPerPixelX(),
                       pixel.height() * platform::twipsPerPixelY());
    const QSizeF gezeigt = vorschauGröße(twips);
    // A very long, thin picture can shrink to less than one pixel on its short side; the lower
    // bound of 1 keeps the target size from being empty.
    const QSize ziel(qMax(1, platform::twipsToPixelsX(gezeigt.width())),
                     qMax(1, platform::twipsToPixelsY(gezeigt.height())));
    // Decoded at the size shown: a camera's picture needs no full decode.
    const platform::LoadedPicture bild = platform::loadPicture(pfad, ziel);
    if (!bild.ok()) {
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar(pfad);
        return;
    }
    Image1->setPicture(bild.image, bild.size);
    Image1->setGeometry(QRect(ecke, ziel));
    Image1->show();
    platform::setMousePointer(platform::Pointer::Default);
}

// Only informs. Form_Load still returns true afterwards, so a file whose picture cannot be read
// can still be renamed or deleted.
void AendernForm::BildNichtLadbar(const QString& pfad) {
    platform::MessageBox box;
    box.text =
        QStringList{settings::text(2056), pfad, settings::text(2301), settings::text(2302)}.join(
            Zeilenwechsel);
    box.icon = platform::Icon::Information;
    platform::msgBox(box);
}

void AendernForm::btnÄndernDateiname_Click() {
    const QString alterName = txtAlterName->text();
    const QString neuerName = txtNeuerName->text();
    // Both actions are locked while the rename runs, so neither can be started a second time in
    // the middle of it.
    btnÄndernDateiname->setEnabled(false);
    btnLöschen->setEnabled(false);
    const Umbenennung::Ergebnis ergebnis =
        Umbenennung(m_umtax.album(), m_umtax.daten()).ausführen(alterName, neuerName);
    btnÄndernDateiname->setEnabled(true);
    btnLöschen->setEnabled(true);
    // The user may correct the name: the dialog stays.
    if (ergebnis.ausgang == Umbenennung::Ausgang::Korrigierbar)
        return;
    if (ergebnis.ausgang == Umbenennung::Ausgang::Umbenannt)
        m_umtax.zeigeUmbenanntenSatz(neuerName);
    // The method and the flag differ only in their first letter. The method is called now for the
    // old name; the flag makes the next Form_Load call it again, and is cleared there.
    if (ergebnis.satzNeuLesen) {
        m_umtax.satzNeuLesen(alterName);
        m_umtax.SatzNeuLesen = true;
    }
    schliessen();
}

void AendernForm::btnLöschen_Click() {
    const QString alterName = txtAlterName->text();
    const Löschung::Ergebnis ergebnis =
        Löschung(m_umtax.album(), m_umtax.daten()).ausführen(alterName);
    // What became of the record and whether the dialog stays are separate answers: the main window
    // is brought up to date here even if the dialog remains open.
    switch (ergebnis.satz) {
    case Löschung::Satz::Unverändert:
        break;
    case Löschung::Satz::NeuGelesen:
        m_umtax.folgen();
        break;
    case Löschung::Satz::Gelöscht:
        m_umtax.zeileEntfernt();
        break;
    case Löschung::Satz::NeuZuLesen:
        m_umtax.satzNeuLesen(alterName);
        m_umtax.SatzNeuLesen = true;
        break;
    }
    if (!ergebnis.dialogBleibt)
        schliessen();
}

void AendernForm::btnHilfe_Click() {
    settings::hilfeDateiZeigen(settings::hilfeDatei(
        m_umtax.album().programFolder, m_umtax.album().sprache, QStringLiteral("umtaxo.HLP")));
}

// The form is only hidden, so button states would carry over to its next showing; they are reset
// here.
void AendernForm::btnAbbrechen_Click() {
    btnÄndernDateiname->setEnabled(true);
    btnLöschen->setEnabled(true);
    schliessen();
}

// QDialog calls this for Escape and for the title bar's close box. The base method is not called,
// so closing runs through schliessen and no rejected signal is sent.
void AendernForm::reject() {
    btnAbbrechen_Click();
}

// The recordset belongs to the main window and outlives this dialog, so an edit left open would
// stay with it. An error while dropping the edit is swallowed so that the form is hidden in any
// case.
void AendernForm::schliessen() {
    jet::Recordset* rs = m_umtax.daten().Recordset();
    try {
        // Nothing is pending after an action; whatever is, is dropped.
        if (rs && rs->editing())
            rs->CancelUpdate();
    } catch (const jet::JetError&) {
    }
    hide();
}

} // namespace renamer
