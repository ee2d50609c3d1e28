/*
 * Runs the import dialogue: the start button's checks reveal the drop field, and a drop on it is
 * copied out, queued on the event loop, checked and then imported in one blocking call. That call
 * lets window events in through the callbacks from fortschritt(), so the handlers here can run in
 * the middle of it. m_läuft tells them so, and ImportAbgebrochen carries a cancel back to the
 * running import. importEnde() then reports the outcome and closes a window that a cancel has
 * hidden.
 */
#include "importform.h"

#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "exchange/dropfeld.h"
#include "exchange/exportquelle.h"
#include "exchange/fenstertitel.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace exchange {
namespace {

using platform::named;

// Returns the widget so that creating, naming and placing it fit in one expression; the four
// measures are twips.
template <typename W> W* ort(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(platform::twipsRect(left, top, width, height));
    return widget;
}

// The window's size in twips.
constexpr int ImportBreite = 7200, ImportHöhe = 2640;

} // namespace

ImportForm::ImportForm(Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(QStringLiteral("ImportForm"));
    // A fixed tool window without minimise and maximise buttons, not in the
    // task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixelsX(ImportBreite), platform::twipsToPixelsY(ImportHöhe));
    createControls();
}

ImportForm::~ImportForm() = default;

void ImportForm::createControls() {
    btnStart = ort(named(new QPushButton(this), "btnStart"), 120, 180, 1335, 435);
    Label7 = ort(named(new QLabel(this), "Label7"), 1680, 120, 5400, 255);
    txtDragDropDatenbank =
        ort(named(new DropFeld(this), "txtDragDropDatenbank"), 1680, 420, 5400, 375);
    Label3 = ort(named(new QLabel(this), "Label3"), 120, 1080, 1935, 255);
    lblArbeitsfortschritt =
        ort(named(new QLabel(this), "lblArbeitsfortschritt"), 2160, 1050, 4920, 315);
    lblArbeitsfortschritt->setFrameShape(QFrame::Box);
    btnHilfe = ort(named(new QPushButton(this), "btnHilfe"), 120, 1800, 2280, 495);
    btnAbbrechen = ort(named(new QPushButton(this), "btnAbbrechen"), 4800, 1800, 2280, 495);
    // Stays hidden: it only serves btnStart_Click as the list in which matching window titles are
    // counted.
    lstFensterTitel = named(new QListWidget(this), "lstFensterTitel");
    lstFensterTitel->hide();

    connect(btnStart, &QPushButton::clicked, this, &ImportForm::btnStart_Click);
    connect(btnHilfe, &QPushButton::clicked, this, &ImportForm::btnHilfe_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &ImportForm::btnAbbrechen_Click);
    txtDragDropDatenbank->setAbgelegt(
        [this](const QMimeData* daten) { txtDragDropDatenbank_OLEDragDrop(daten); });
}

void ImportForm::Form_Load() {
    if (m_anbindung.viewer && m_anbindung.fenstermodus && m_anbindung.fenstermodus())
        move(m_anbindung.viewer->pos());
    setWindowTitle(settings::text(1076));
    btnStart->setText(QStringLiteral("Start"));
    // A label without a partner control shows every "&": the caption's
    // "&&" stands for one.
    Label7->setText(settings::text(3060).replace(QLatin1String("&&"), QLatin1String("&")));
    txtDragDropDatenbank->setToolTip(settings::text(3069));
    btnHilfe->setText(settings::text(3018));
    btnAbbrechen->setText(settings::text(3013));
    Label3->setText(settings::text(1079));
    // Each load hides the drop field again; it comes back once btnStart_Click has counted two
    // titles.
    Label7->hide();
    txtDragDropDatenbank->hide();
    txtDragDropDatenbank->clear();
    lblArbeitsfortschritt->clear();
    m_geladen = true;
}

void ImportForm::zeigen() {
    // A window closed with no import running has m_geladen cleared and is loaded afresh, while one
    // merely hidden comes back with its texts and progress intact.
    if (!m_geladen)
        Form_Load();
    show();
    raise();
    activateWindow();
}

void ImportForm::btnStart_Click() {
    // The checks run in order, and the first that fails shows its message and ends the click
    // without revealing the drop field.
    if (album::vadud().Lesemodus) {
        platform::msgBox(QDir::toNativeSeparators(m_anbindung.album.albumFile()) + platform::CrLf +
                         settings::text(2223));
        return;
    }
    if (!m_anbindung.fenstermodus || !m_anbindung.fenstermodus()) {
        platform::msgBox(settings::text(3066));
        return;
    }
    // Without the callback the list stays empty, the count is 0 and the click ends in the last
    // message.
    const QStringList titel = m_anbindung.fensterTitel ? m_anbindung.fensterTitel() : QStringList();
    if (FensterTitelSammeln(lstFensterTitel, titel) >= 2) {
        Label7->show();
        txtDragDropDatenbank->show();
        return;
    }
    platform::msgBox(settings::text(3056) + platform::CrLf + settings::text(3059));
}

void ImportForm::btnHilfe_Click() {
    const albumdb::AlbumContext& album = m_anbindung.album;
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(album.programFolder, album.sprache, QStringLiteral("vadud.HLP")));
}

void ImportForm::btnAbbrechen_Click() {
    // Set even when nothing runs, which does no harm to a later import because importieren()
    // resets it before starting.
    ImportAbgebrochen = true;
    // A running import notices the flag after its record and closes the
    // window when it has returned, never under its own feet.
    if (m_läuft)
        hide();
    else
        close();
}

void ImportForm::txtDragDropDatenbank_OLEDragDrop(const QMimeData* daten) {
    // The drop's data lives only while the drop is delivered.
    const Abgelegt drop = abgelegt(daten);
    // The lambda keeps its own copy of the drop, and passing this as context cancels the call if
    // the window is destroyed first.
    QTimer::singleShot(0, this, [this, drop] { importieren(drop); });
}

void ImportForm::importieren(const Abgelegt& drop) {
    // A drop that comes in while an import runs (its pauses let events in)
    // would import into the same album at once.
    if (m_läuft)
        return;
    const albumdb::AlbumContext& album = m_anbindung.album;
    ImportAbgebrochen = false;
    const QString problem = abgelegteDatenbankPrüfen(drop, album.programFolder);
    // An empty string means the drop passed; otherwise the text goes to the user and no database
    // is opened.
    if (!problem.isEmpty()) {
        platform::msgBox(problem, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    txtDragDropDatenbank->setText(QDir::toNativeSeparators(drop.text));
    platform::setMousePointer(platform::Pointer::Hourglass);

    ImportAuftrag auftrag;
    auftrag.datenbank = drop.text;
    auftrag.appPath = album.programFolder;
    auftrag.sprache = album.sprache;
    // Must be set before the call, since events handled inside it can reach the cancel button, the
    // close box or another drop. It must be cleared before importEnde(), whose close() would
    // otherwise be taken for a cancel.
    m_läuft = true;
    const ImportErgebnis ergebnis = exchange::importieren(auftrag, fortschritt());
    m_läuft = false;
    platform::setMousePointer(platform::Pointer::Default);
    if (m_anbindung.viewerTitelZurück)
        m_anbindung.viewerTitelZurück();

    importEnde(ergebnis);
}

ImportFortschritt ImportForm::fortschritt() {
    ImportFortschritt fortschritt;
    fortschritt.abgebrochen = [this] { return ImportAbgebrochen; };
    // Lets a cancel click arrive during the import. The import calls this when its record counter
    // is a multiple of 20; the counter starts at 1 and rises before each report, so the first call
    // comes with the 19th record.
    fortschritt.ereignisse = [] { QCoreApplication::processEvents(); };
    fortschritt.arbeitsfortschritt = [this](const QString& text) {
        lblArbeitsfortschritt->setText(text);
        // The viewer's title shows the progress too, as it always has.
        if (m_anbindung.viewerTitel)
            m_anbindung.viewerTitel(text);
    };
    return fortschritt;
}

void ImportForm::importEnde(const ImportErgebnis& ergebnis) {
    // The path stays in the field after a finished, cancelled or stopped import and goes only
    // after a failure.
    if (!ergebnis.gelesen || ergebnis.ausgang == Ausgang::Fehler)
        txtDragDropDatenbank->clear();
    // When gelesen is false, the import has already shown why it could not read a database, so no
    // closing message follows.
    if (ergebnis.gelesen)
        platform::msgBox(importEndeText(ergebnis));
    // The cancel could only hide the window while the import ran. Closing it now goes through
    // closeEvent with m_läuft false, so the next zeigen() loads it afresh.
    if (ImportAbgebrochen && !isVisible())
        close();
    // An album that was empty at start has records now: the program must
    // start again to show them, and ends the normal way.
    if (album::vadud().DatenbankLeer && ergebnis.angefuegt > 0) {
        platform::msgBox(settings::text(2207));
        if (m_anbindung.programmEnde)
            m_anbindung.programmEnde();
    }
}

void ImportForm::closeEvent(QCloseEvent* event) {
    // The close box during an import cancels it.
    if (m_läuft)
        ImportAbgebrochen = true;
    else
        m_geladen = false;
    QWidget::closeEvent(event);
}

void ImportForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the cancel button's path, so during an import it sets the flag and hides
        // the window instead of closing it.
        btnAbbrechen_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace exchange
