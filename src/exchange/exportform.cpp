// The export window: its controls, its load handler and the handlers of its
// check boxes and options. The commands are in exportbefehle.cpp.
#include "exportform.h"

#include "album/datumsfelder.h"
#include "album/schreibprobe.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "exchange/dragfeld.h"
#include "exchange/fenstertitel.h"
#include "exchange/zielverzeichnisform.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace exchange {
namespace {

using platform::named;

// Left and top count from the parent's corner, so a control inside a frame is placed within that
// frame. The widget comes back with its own type, which lets createControls nest creation, naming
// and placing in one expression and still assign the result to the typed member.
template <typename W> W* platz(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(platform::twipsRect(left, top, width, height));
    return widget;
}

// Read-only blocks typing only: the handlers can still set the text, and the user can still select
// and copy it.
QLineEdit* nurLesen(QLineEdit* feld) {
    feld->setReadOnly(true);
    return feld;
}

// The window's size in twips.
constexpr int Breite = 9720, Höhe = 6960;

} // namespace

// The constructor leaves the window hidden, without captions and without a start state; Form_Load
// supplies all three and has to run before the window is used.
ExportForm::ExportForm(Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(QStringLiteral("ExportForm"));
    // A fixed tool window with a close box only, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // At 15 twips per pixel (96 dpi) the window is 9720 / 15 = 648 by 6960 / 15 = 464 pixels.
    setFixedSize(platform::twipsToPixelsX(Breite), platform::twipsToPixelsY(Höhe));
    createControls();
    // The default dialog, which setZielVerzeichnisDialog can replace. It passes the address of
    // ZielVerzeichnis, so the chosen folder lands directly in the window's member, where
    // CheckVadud_Click reads it once the call returns.
    m_zielVerzeichnisDialog = [this] {
        ZielVerzeichnisForm::Ziel ziel;
        ziel.ZielVerzeichnis = &ZielVerzeichnis;
        ziel.blnUnloadExportForm = m_anbindung.blnUnloadExportForm;
        // Unchecking the box here re-enters CheckVadud_Click with false while the outer call,
        // which opened the dialog, is still waiting. The callback captures only this, so it stays
        // valid after the local ziel has been moved away.
        ziel.ohneOrdner = [this] {
            CheckVadud->setChecked(false);
            txtZielVerzeichnis->hide();
        };
        ziel.viewer = m_anbindung.viewer;
        ziel.fenstermodus = m_anbindung.fenstermodus;
        ziel.programmordner = m_anbindung.album.programFolder;
        ZielVerzeichnisForm::zeigen(std::move(ziel), this);
    };
}

// The control pointers are not deleted by hand: each control has a Qt parent inside this window
// and goes with it.
ExportForm::~ExportForm() = default;

// Runs once, from the constructor. The parent given to each radio button also decides its group,
// because Qt makes radio buttons with the same parent exclude each other. The signals are
// connected last, when every control a handler touches exists.
void ExportForm::createControls() {
    FrameModus = platz(named(new QGroupBox(this), "FrameModus"), 120, 60, 9480, 2700);
    OptInsZielverzeichnis =
        platz(named(new QRadioButton(FrameModus), "OptInsZielverzeichnis"), 120, 120, 9240, 300);
    OptInAndereAnwendung =
        platz(named(new QRadioButton(FrameModus), "OptInAndereAnwendung"), 120, 440, 9240, 300);
    auto* linie = platz(named(new QGroupBox(FrameModus), "FrameLinie"), 120, 800, 9240, 30);
    Q_UNUSED(linie);
    CheckVadud = platz(named(new QCheckBox(FrameModus), "CheckVadud"), 120, 960, 5040, 300);
    Label2 = platz(named(new QLabel(FrameModus), "Label2"), 5220, 990, 540, 255);
    txtZielVerzeichnis = nurLesen(
        platz(named(new QLineEdit(FrameModus), "txtZielVerzeichnis"), 5760, 960, 3600, 315));
    CheckDatenbank =
        platz(named(new QCheckBox(FrameModus), "CheckDatenbank"), 120, 1380, 5040, 300);
    Label3 = platz(named(new QLabel(FrameModus), "Label3"), 5220, 1410, 540, 255);
    txtDatenbank =
        nurLesen(platz(named(new QLineEdit(FrameModus), "txtDatenbank"), 5760, 1380, 3600, 315));
    // Frame4 covers the same area as the two check boxes: it spans 900 to 1740 twips from the top,
    // they start at 960 and 1380. btnExportVorbereiten likewise overlaps the two path fields. Only
    // one of the two sets may therefore be visible, which zielModusWählen and
    // OptInAndereAnwendung_Click see to.
    Frame4 = platz(named(new QGroupBox(FrameModus), "Frame4"), 120, 900, 5400, 840);
    OptAlleDateien = platz(named(new QRadioButton(Frame4), "OptAlleDateien"), 120, 120, 5160, 300);
    OptMerkerDateien =
        platz(named(new QRadioButton(Frame4), "OptMerkerDateien"), 120, 450, 5160, 300);
    btnExportVorbereiten =
        platz(named(new QPushButton(FrameModus), "btnExportVorbereiten"), 5760, 1020, 3600, 480);
    Label8 = platz(named(new QLabel(FrameModus), "Label8"), 120, 1860, 9240, 255);
    txtDragDropDatenbank =
        platz(named(new DragFeld(FrameModus), "txtDragDropDatenbank"), 120, 2160, 9240, 375);
    // This list is never laid out and is hidden at once; it only holds the window titles that
    // OptInAndereAnwendung_Click has collected and counted.
    lstFensterTitel = named(new QListWidget(this), "lstFensterTitel");
    lstFensterTitel->hide();

    Frame1 = platz(named(new QGroupBox(this), "Frame1"), 120, 2880, 9480, 1440);
    // The date options need a frame of their own so that they form a separate pair, independent of
    // the other radio buttons.
    auto* frameDatum = platz(named(new QGroupBox(Frame1), "FrameDatum"), 120, 300, 3600, 960);
    optDatumEinbeziehen =
        platz(named(new QRadioButton(frameDatum), "optDatumEinbeziehen"), 120, 150, 3360, 300);
    optDatumNichtEinbeziehen =
        platz(named(new QRadioButton(frameDatum), "optDatumNichtEinbeziehen"), 120, 540, 3360, 300);
    Label4 = platz(named(new QLabel(Frame1), "Label4"), 3960, 300, 2400, 255);
    Label5 = platz(named(new QLabel(Frame1), "Label5"), 3960, 660, 600, 255);
    txtDatumVon =
        nurLesen(platz(named(new QLineEdit(Frame1), "txtDatumVon"), 4620, 630, 1800, 315));
    btnDatumVon = platz(named(new QPushButton(Frame1), "btnDatumVon"), 6480, 630, 480, 315);
    Label6 = platz(named(new QLabel(Frame1), "Label6"), 3960, 1020, 600, 255);
    txtDatumBis =
        nurLesen(platz(named(new QLineEdit(Frame1), "txtDatumBis"), 4620, 990, 1800, 315));
    btnDatumBis = platz(named(new QPushButton(Frame1), "btnDatumBis"), 6480, 990, 480, 315);

    Label7 = platz(named(new QLabel(this), "Label7"), 120, 4500, 4800, 255);
    txtDatenmenge = platz(named(new QLineEdit(this), "txtDatenmenge"), 5040, 4470, 4560, 315);
    Label1 = platz(named(new QLabel(this), "Label1"), 120, 4920, 4800, 255);
    lblArbeitsfortschritt =
        platz(named(new QLabel(this), "lblArbeitsfortschritt"), 5040, 4890, 4560, 315);
    lblArbeitsfortschritt->setFrameShape(QFrame::Box);

    btnKopierealleVadud =
        platz(named(new QPushButton(this), "btnKopierealleVadud"), 120, 5460, 3600, 495);
    btnMerkerSpalte = platz(named(new QPushButton(this), "btnMerkerSpalte"), 3840, 5460, 5760, 495);
    btnAbbrechen = platz(named(new QPushButton(this), "btnAbbrechen"), 3840, 6180, 2820, 495);
    btnHilfe = platz(named(new QPushButton(this), "btnHilfe"), 6780, 6180, 2820, 495);
    // Qt lets Enter press a default button only inside a QDialog. This window is a plain QWidget,
    // so keyPressEvent handles the key itself.
    btnMerkerSpalte->setDefault(true);
    btnMerkerSpalte->setAutoDefault(true);

    // A click also fires when code sets the state, as the handlers expect.
    connect(CheckVadud, &QCheckBox::toggled, this, &ExportForm::CheckVadud_Click);
    connect(CheckDatenbank, &QCheckBox::toggled, this, &ExportForm::CheckDatenbank_Click);
    // A radio button also emits toggled when its partner switches it off, so each change of mode
    // calls both handlers, one with false and one with true. The radio handlers act on true only.
    connect(OptInsZielverzeichnis, &QRadioButton::toggled, this,
            &ExportForm::OptInsZielverzeichnis_Click);
    connect(OptInAndereAnwendung, &QRadioButton::toggled, this,
            &ExportForm::OptInAndereAnwendung_Click);
    connect(optDatumEinbeziehen, &QRadioButton::toggled, this,
            &ExportForm::optDatumEinbeziehen_Click);
    connect(optDatumNichtEinbeziehen, &QRadioButton::toggled, this,
            &ExportForm::optDatumNichtEinbeziehen_Click);
    connect(btnDatumVon, &QPushButton::clicked, this, &ExportForm::btnDatumVon_Click);
    connect(btnDatumBis, &QPushButton::clicked, this, &ExportForm::btnDatumBis_Click);
    connect(btnKopierealleVadud, &QPushButton::clicked, this,
            &ExportForm::btnKopierealleVadud_Click);
    connect(btnMerkerSpalte, &QPushButton::clicked, this, &ExportForm::btnMerkerSpalte_Click);
    connect(btnExportVorbereiten, &QPushButton::clicked, this,
            &ExportForm::btnExportVorbereiten_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &ExportForm::btnAbbrechen_Click);
    connect(btnHilfe, &QPushButton::clicked, this, &ExportForm::btnHilfe_Click);
}

// The start state is set before show, so the controls of the previous opening do not appear first.
// Without a viewer the window keeps its position.
void ExportForm::Form_Load() {
    if (m_anbindung.viewer)
        move(m_anbindung.viewer->pos());
    setCaptions();
    startZustand();
    show();
}

// The texts are fetched at every opening, so the captions follow whatever settings::text returns
// at that time.
void ExportForm::setCaptions() {
    setWindowTitle(settings::text(1021));
    Label1->setText(settings::text(1014));
    Label2->setText(settings::text(1015));
    Label3->setText(settings::text(1016));
    Label4->setText(settings::text(1017));
    Label5->setText(settings::text(1018));
    Label6->setText(settings::text(1019));
    Label7->setText(settings::text(1020));
    btnMerkerSpalte->setToolTip(settings::text(2501));
    btnKopierealleVadud->setToolTip(settings::text(2502));
    CheckVadud->setText(settings::text(3006));
    CheckDatenbank->setText(settings::text(3007));
    Frame1->setTitle(settings::text(3008));
    optDatumEinbeziehen->setText(settings::text(3009));
    optDatumNichtEinbeziehen->setText(settings::text(3010));
    btnKopierealleVadud->setText(settings::text(3011));
    btnMerkerSpalte->setText(settings::text(3012));
    btnAbbrechen->setText(settings::text(3013));
    btnHilfe->setText(settings::text(3014));
    OptInsZielverzeichnis->setText(settings::text(3054));
    OptInAndereAnwendung->setText(settings::text(3055));
    OptInAndereAnwendung->setToolTip(settings::text(3072));
    OptInsZielverzeichnis->setToolTip(settings::text(3057));
    // A label without a partner control shows every "&": the caption's
    // "&&" stands for one.
    Label8->setText(settings::text(3060).replace(QLatin1String("&&"), QLatin1String("&")));
    btnExportVorbereiten->setText(settings::text(3067));
    OptAlleDateien->setText(settings::text(1112));
    OptMerkerDateien->setText(settings::text(1113));
    btnDatumVon->setText(QStringLiteral("..."));
    btnDatumBis->setText(QStringLiteral("..."));
}

// Every opening starts in the target-folder mode with nothing chosen.
void ExportForm::startZustand() {
    {
        // With signals live, these calls could run the click handlers in the middle of the reset.
        // The radio partners are still switched off, because Qt does that directly and not through
        // a signal. Since the handlers are skipped, their effects on date fields and layout are
        // produced by the calls after this block.
        const QSignalBlocker a(CheckVadud), b(CheckDatenbank), c(OptInsZielverzeichnis),
            d(OptInAndereAnwendung), e(optDatumEinbeziehen), f(optDatumNichtEinbeziehen);
        OptInsZielverzeichnis->setChecked(true);
        CheckVadud->setChecked(false);
        CheckDatenbank->setChecked(false);
        optDatumNichtEinbeziehen->setChecked(true);
    }
    OptAlleDateien->setChecked(true);
    album::DatumsFelder{txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis}.nichtEinbeziehen();
    txtDatenmenge->clear();
    lblArbeitsfortschritt->clear();
    befehlSperren(false);
    btnKopierealleVadud->setEnabled(true);
    // Has to come before the hiding below: it shows txtZielVerzeichnis regardless of CheckVadud,
    // and with the box clear the field should start hidden.
    zielModusWählen();
    txtZielVerzeichnis->hide();
    txtDatenbank->hide();
    txtDragDropDatenbank->setText(QDir::toNativeSeparators(m_anbindung.album.exportFile()));
    txtDragDropDatenbank->hide();
    Label8->hide();
    // Disabling the button also stops Enter from starting its command, since keyPressEvent asks
    // isEnabled first.
    btnMerkerSpalte->setEnabled(!album::vadud().Lesemodus);
}

// Checking the box opens the folder dialog, and the box stays checked only if a folder is set
// afterwards. ZielVerzeichnis keeps its value between openings, so it may already hold a folder
// when the dialog starts.
void ExportForm::CheckVadud_Click(bool checked) {
    if (checked) {
        m_zielVerzeichnisDialog();
        // The flag belongs to the caller and was also handed to the default dialog, so it is read
        // only after the dialog has returned. A null pointer counts as not set.
        if (m_anbindung.blnUnloadExportForm && *m_anbindung.blnUnloadExportForm) {
            // Clearing the box runs this handler again for the clear state.
            CheckVadud->setChecked(false);
            return;
        }
        txtZielVerzeichnis->setText(QDir::toNativeSeparators(ZielVerzeichnis));
        if (ZielVerzeichnis.isEmpty()) {
            txtZielVerzeichnis->hide();
            // The nested call for the clear state has already adjusted the export button, so this
            // call can simply return.
            CheckVadud->setChecked(false);
            return;
        }
        txtZielVerzeichnis->show();
    } else {
        txtZielVerzeichnis->hide();
    }
    exportknöpfeAnpassen();
}

// Callers ask before they change the layout or show the path. zeile picks the message for the
// occasion: 2224 for the check box, 2222 for the change of mode.
bool ExportForm::exportDatenbankSchreibbar(int zeile) {
    const QString pfad = m_anbindung.album.exportFile();
    if (album::zumSchreibenFrei(pfad))
        return true;
    platform::msgBox(QDir::toNativeSeparators(pfad) + platform::CrLf + settings::text(zeile));
    return false;
}

void ExportForm::CheckDatenbank_Click(bool checked) {
    if (checked) {
        if (!exportDatenbankSchreibbar(2224)) {
            // Re-enters this handler with false, which hides the path field and updates the export
            // button; the outer call then has nothing left to do.
            CheckDatenbank->setChecked(false);
            return;
        }
        txtDatenbank->setText(QDir::toNativeSeparators(m_anbindung.album.exportFile()));
        txtDatenbank->show();
    } else {
        txtDatenbank->hide();
    }
    exportknöpfeAnpassen();
}

// One checked box is enough: a folder copy alone, a database fill alone, or both.
void ExportForm::exportknöpfeAnpassen() {
    btnKopierealleVadud->setEnabled(CheckVadud->isChecked() || CheckDatenbank->isChecked());
}

void ExportForm::zielModusWählen() {
    // The casts give the braced list a single element type; with mixed widget pointers the loop
    // would not compile.
    for (QWidget* w :
         {static_cast<QWidget*>(CheckVadud), static_cast<QWidget*>(CheckDatenbank),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(txtZielVerzeichnis), static_cast<QWidget*>(btnKopierealleVadud),
          static_cast<QWidget*>(btnMerkerSpalte)})
        w->show();
    // Left out of the list above because this field follows its check box: coming back from the
    // other mode, it reappears only if the box is still checked.
    txtDatenbank->setVisible(CheckDatenbank->isChecked());
    Label8->hide();
    txtDragDropDatenbank->hide();
    Frame4->hide();
    btnExportVorbereiten->hide();
}

void ExportForm::OptInsZielverzeichnis_Click(bool checked) {
    if (checked)
        zielModusWählen();
}

// Three conditions are tested before any control is hidden: a writable export database, the window
// mode, and enough window titles. A refusal selects the other option, whose handler lays out the
// target mode again, while this one is re-entered with false and returns.
void ExportForm::OptInAndereAnwendung_Click(bool checked) {
    if (!checked)
        return;
    if (!exportDatenbankSchreibbar(2222)) {
        OptInsZielverzeichnis->setChecked(true);
        return;
    }
    // A missing callback is treated like a negative answer.
    if (!m_anbindung.fenstermodus || !m_anbindung.fenstermodus()) {
        platform::msgBox(settings::text(3066));
        OptInsZielverzeichnis->setChecked(true);
        return;
    }
    const QStringList titel = m_anbindung.fensterTitel ? m_anbindung.fensterTitel() : QStringList();
    // A count of 1 sends the user back to the target mode; 2 is the smallest that goes on.
    if (FensterTitelSammeln(lstFensterTitel, titel) < 2) {
        platform::msgBox(settings::text(3072) + platform::CrLf + settings::text(3059));
        OptInsZielverzeichnis->setChecked(true);
        return;
    }
    // The check boxes are only hidden and keep their state, so zielModusWählen can bring them back
    // as they were.
    for (QWidget* w :
         {static_cast<QWidget*>(CheckVadud), static_cast<QWidget*>(CheckDatenbank),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(txtZielVerzeichnis), static_cast<QWidget*>(txtDatenbank),
          static_cast<QWidget*>(btnKopierealleVadud), static_cast<QWidget*>(btnMerkerSpalte)})
        w->hide();
    Frame4->show();
    btnExportVorbereiten->show();
}

void ExportForm::optDatumEinbeziehen_Click(bool checked) {
    if (checked)
        album::DatumsFelder{txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis}.einbeziehen();
}

void ExportForm::optDatumNichtEinbeziehen_Click(bool checked) {
    if (checked)
        album::DatumsFelder{txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis}.nichtEinbeziehen();
}

// The first argument tells the helper which bound is being chosen: true for this button, false in
// btnDatumBis_Click.
void ExportForm::btnDatumVon_Click() {
    album::DatumsFelder{txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis}.wählen(
        true, m_anbindung.datumWählen);
}

void ExportForm::btnDatumBis_Click() {
    album::DatumsFelder{txtDatumVon, txtDatumBis, btnDatumVon, btnDatumBis}.wählen(
        false, m_anbindung.datumWählen);
}

// Setting the flag does not stop a command by itself; the command has to look at it. The base
// class accepts the event, so the window can disappear while laeuft() still returns true.
void ExportForm::closeEvent(QCloseEvent* event) {
    // The close box during a command cancels it; the command closes the
    // window when its walk has returned.
    if (m_läuft) {
        Abgebrochen = true;
        platform::setMousePointer(platform::Pointer::Default);
    }
    QWidget::closeEvent(event);
}

void ExportForm::keyPressEvent(QKeyEvent* event) {
    // Esc is the cancel button, Enter the default button.
    if (event->key() == Qt::Key_Escape) {
        btnAbbrechen_Click();
        return;
    }
    // Return is the main key, Enter the one on the keypad. In the hand-over mode the button is
    // hidden, so the key starts nothing here and goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        btnMerkerSpalte->isVisible() && btnMerkerSpalte->isEnabled()) {
        btnMerkerSpalte_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace exchange
