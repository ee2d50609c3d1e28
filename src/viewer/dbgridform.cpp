#include "dbgridform.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "files/storedname.h"
#include "grid/datagrid.h"
#include "grid/datagriddatacontrol.h"
#include "grid/datagridmodel.h"
#include "grid/kopfsortierung.h"
#include "jet/error.h"
#include "openwith/dateinameoeffnen.h"
#include "settings/module1.h"
#include "viewer/dbgridformstate.h"
#include "viewer/ergebnisliste.h"
#include "viewer/spaltenbreite.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace viewer {
namespace {

// The window's design place and size, in twips.
constexpr int kDesignLeft = 135, kDesignTop = 1110, kDesignWidth = 15240, kDesignHeight = 6225;
constexpr int kButtonTop = 120, kButtonWidth = 3855, kButtonHeight = 375;
constexpr int kGridTop = 600, kGridHeightMargin = 950;

int listenPx(double twips) {
    return platform::twipsToPixelsX(twips);
}
int listenPy(double twips) {
    return platform::twipsToPixelsY(twips);
}

QRect listenBildschirm() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The part of the screen that panels leave to windows.
QRect freierBildschirm() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : listenBildschirm();
}

} // namespace

DbGridForm::DbGridForm(album::Query& query, QWidget* form1)
    : QWidget(form1,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_query(query), m_form1(form1), m_öffner(&openwith::desktopÖffner()) {
    setObjectName(QStringLiteral("DbGridForm"));
    createControls();
    qApp->installEventFilter(this); // key preview
    Form_Load();
}

DbGridForm::~DbGridForm() {
    // The grid and the data control go before the result set they read.
    delete DBGridNeu;
    DBGridNeu = nullptr;
    Adodc1->setRecordset(nullptr);
}

void DbGridForm::setDateiÖffner(openwith::DateiÖffner* öffner) {
    m_öffner = öffner ? öffner : &openwith::desktopÖffner();
}

void DbGridForm::createControls() {
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Adodc1 = new platform::AdoDataControl(Picture1);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    DBGridNeu = new platform::DataGrid(Picture1);
    DBGridNeu->setObjectName(QStringLiteral("DBGridNeu"));

    const auto button = [this](const char* name, int left) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(listenPx(left), listenPy(kButtonTop), listenPx(kButtonWidth),
                       listenPy(kButtonHeight));
        b->setAutoDefault(false);
        b->raise();
        return b;
    };
    btnSpaltenbreitenSpeichern = button("btnSpaltenbreitenSpeichern", 120);
    btnMerkerspalteEinschalten = button("btnMerkerspalteEinschalten", 4080);
    btnÖffneAnwendung = button("btnÖffneAnwendung", 8040);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);

    ZaehlTimer = new QTimer(this);
    ZaehlTimer->setObjectName(QStringLiteral("ZaehlTimer"));
    ZaehlTimer->setInterval(0);
    ZaehlTimer->setSingleShot(true);
    // The result is bound while the window is hidden behind the viewer: its
    // rows are counted when it shows or when the count is done.
    DBGridNeu->setRowsWhenShown(true);

    connect(Timer1, &QTimer::timeout, this, &DbGridForm::Timer1_Timer);
    connect(ZaehlTimer, &QTimer::timeout, this, &DbGridForm::zählSchritt);
    connect(btnMerkerspalteEinschalten, &QPushButton::clicked, this,
            &DbGridForm::btnMerkerspalteEinschalten_Click);
    connect(btnSpaltenbreitenSpeichern, &QPushButton::clicked, this,
            &DbGridForm::SpeichernSpaltenBreite);
    connect(btnÖffneAnwendung, &QPushButton::clicked, this, &DbGridForm::WeiterAnShellExecute);
    connect(DBGridNeu, &platform::DataGrid::BeforeUpdate, this,
            &DbGridForm::DBGridNeu_BeforeUpdate);
    connect(DBGridNeu, &platform::DataGrid::Change, this, &DbGridForm::DBGridNeu_Change);
    connect(DBGridNeu, &platform::DataGrid::DblClick, this, &DbGridForm::DBGridNeu_DblClick);
    connect(DBGridNeu, &platform::DataGrid::Error, this, &DbGridForm::DBGridNeu_Error);
    connect(DBGridNeu, &platform::DataGrid::HeadClick, this, &DbGridForm::DBGridNeu_HeadClick);
    connect(DBGridNeu, &platform::DataGrid::MouseDown, this, &DbGridForm::DBGridNeu_MouseDown);
    connect(DBGridNeu, &platform::DataGrid::RowColChange, this,
            &DbGridForm::DBGridNeu_RowColChange);
    // The grid's own key event needs no handler: the key preview has passed
    // every key to the viewer before the grid sees it.
}

bool DbGridForm::windowMode() const {
    return m_query.windowMode() && m_form1;
}

QString DbGridForm::albumPfad() const {
    return m_query.album().albumFile();
}

void DbGridForm::Form_Load() {
    const QRect screen = listenBildschirm();
    m_inResize = true;
    setGeometry(listenPx(kDesignLeft), listenPy(kDesignTop), listenPx(kDesignWidth),
                listenPy(kDesignHeight));
    platzieren();
    m_inResize = false;
    Picture1->setGeometry(0, 0, screen.width(), screen.height());
    placeGrid(200);
    DBGridNeu->setAllowRowSizing(false);

    btnSpaltenbreitenSpeichern->setToolTip(settings::text(2505));
    btnMerkerspalteEinschalten->setToolTip(settings::text(2504));
    btnÖffneAnwendung->setToolTip(settings::text(2503));
    btnSpaltenbreitenSpeichern->setText(settings::text(3003));
    btnMerkerspalteEinschalten->setText(settings::text(3004));
    setzeAnwendungsKnopf(QStringLiteral("JPG"));
    placeButtons();
    setWindowTitle(settings::text(1011) + QString::number(bildanzahl()) + settings::text(1010));
}

void DbGridForm::placeButtons() {
    // The design places, widened where a caption needs more room than the
    // design gave it (the fonts here are wider), the next one moved along.
    int right = 0;
    for (QPushButton* b :
         {btnSpaltenbreitenSpeichern, btnMerkerspalteEinschalten, btnÖffneAnwendung}) {
        const int left = qMax(b->x(), right == 0 ? b->x() : right + listenPx(105));
        const int width = qMax(listenPx(kButtonWidth), b->sizeHint().width());
        b->setGeometry(left, b->y(), width, b->height());
        right = left + width;
    }
}

void DbGridForm::placeGrid(int widthMarginTwips) {
    const int width = qMax(0, this->width() - listenPx(widthMarginTwips));
    const int height = this->height() - listenPy(kGridHeightMargin);
    DBGridNeu->move(0, listenPy(kGridTop));
    // A window too low for the grid keeps the grid's height.
    if (height > 0)
        DBGridNeu->resize(width, height);
    else
        DBGridNeu->resize(width, DBGridNeu->height());
}

void DbGridForm::platzieren() {
    // The frame, title bar included, lies over the viewer's frame in window
    // mode, else at the top left corner of the screen with the screen's width.
    if (windowMode()) {
        const QRect viewer = m_form1->frameGeometry();
        platform::placeFrame(this, viewer.topLeft(), viewer.width());
    } else {
        const QRect screen = freierBildschirm();
        platform::placeFrame(this, screen.topLeft(), screen.width());
    }
}

void DbGridForm::Form_Resize() {
    if (m_inResize)
        return;
    m_inResize = true;
    // Place and width snap back; the user changes only the height.
    platzieren();
    m_inResize = false;
    placeGrid(100);
}

void DbGridForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void DbGridForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The paint step belongs to the window being exposed (uncovered), not to
    // each repaint of a control over it.
    if (!m_exposeWatched && windowHandle()) {
        windowHandle()->installEventFilter(this);
        m_exposeWatched = true;
    }
    DBGridNeu->followRecordset();
}

void DbGridForm::Form_Paint() {
    setWindowTitle(settings::text(1010));
    if (!m_query.differencesMode()) {
        setWindowTitle(settings::text(1011) + QString::number(bildanzahl()) + settings::text(1010));
    }
    Timer1->start();
}

void DbGridForm::Timer1_Timer() {
    Timer1->stop();
    SetSpaltenBreite();
}

bool DbGridForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        if (isVisible())
            Form_Paint();
        return false;
    }
    if (!m_keyPreview.firstReceiver(watched, event) || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != this)
        return false;
    commands::Taste t = commands::taste(*static_cast<QKeyEvent*>(event));
    if (t.keyCode == 0)
        return false;
    Form_KeyDown(t.keyCode, t.shift);
    return t.keyCode == 0; // consumed by the viewer
}

void DbGridForm::Form_KeyDown(int& keyCode, int& shift) {
    const int taste = keyCode;
    commands::weitergeben(m_viewer.Form_KeyDown, keyCode, shift);
    // The viewer may have moved the current record (F2, F3, Home, End).
    DBGridNeu->followRecordset();
    // Esc leaves the list window, as its line in the key help promises, and
    // the keyboard goes back to the viewer; in a cell being edited it undoes
    // the typing instead.
    if (taste == platform::Key::Escape && isVisible() && !DBGridNeu->isEditingCell()) {
        zurückZumViewer();
        keyCode = 0;
    }
}

void DbGridForm::closeEvent(QCloseEvent* event) {
    m_query.hide();
    hide();
    event->ignore();
}

void DbGridForm::bindeErgebnismenge(const QString& anweisung) {
    // A row still in editing is written to the set it belongs to; a refused
    // one goes with that set.
    if (!DBGridNeu->commitPendingRow())
        DBGridNeu->model()->cancelRow();
    // The new set is opened before the old one is closed, so a statement
    // that fails leaves the bound result set usable.
    std::unique_ptr<jet::Recordset> neu =
        Ergebnisliste(m_query.adoCn).öffnen(anweisung, album::vadud().Lesemodus);
    Adodc1->setRecordset(neu.get());
    DBGridNeu->setDataSource(neu.get());
    std::unique_ptr<jet::Recordset> alt = std::move(rsDataGrid);
    rsDataGrid = std::move(neu);
    DBGridNeu->ReBind();
    wendeBearbeitungsregelnAn();
    if (alt) {
        try {
            alt->close();
        } catch (const jet::JetError&) {
        }
    }
}

void DbGridForm::anzahlZählen() {
    if (m_query.RecordCount < 0)
        ZaehlTimer->start();
}

void DbGridForm::zählSchritt() {
    if (m_query.RecordCount >= 0 || !rsDataGrid)
        return;
    try {
        // A keyed result is read to its end on a thread of its own, so that
        // the viewer answers its keys meanwhile (an exit among them); the end
        // of that read brings this step back, which then takes its rows.
        if (rsDataGrid->readingInBackground())
            return;
        if (rsDataGrid->readRestInBackground([this] {
                QMetaObject::invokeMethod(this, &DbGridForm::zählSchritt, Qt::QueuedConnection);
            }))
            return;
        if (!rsDataGrid->readOn()) {
            ZaehlTimer->start();
            return;
        }
    } catch (const jet::JetError&) {
        // Counted when the count is needed, which reports nothing either.
        return;
    }
    bildanzahl();
}

qint32 DbGridForm::bildanzahl() {
    if (m_query.RecordCount >= 0 || !rsDataGrid)
        return m_query.RecordCount;
    ZaehlTimer->stop();
    try {
        m_query.RecordCount = qint32(rsDataGrid->rowCount());
    } catch (const jet::JetError&) {
        return m_query.RecordCount;
    }
    DBGridNeu->takeReadRows();
    DBGridNeu->followRecordset();
    return m_query.RecordCount;
}

void DbGridForm::ErgebnismengeSchließen() {
    DBGridNeu->setDataSource(nullptr);
    DBGridNeu->ReBind();
    Adodc1->setRecordset(nullptr);
    if (rsDataGrid) {
        try {
            rsDataGrid->close();
        } catch (const jet::JetError&) {
        }
        rsDataGrid.reset();
    }
}

void DbGridForm::wendeBearbeitungsregelnAn() {
    const bool write = album::vadud().CommandLine == QLatin1String("/WRITE");
    DBGridNeu->setAllowArrows(true);
    DBGridNeu->setTabAcrossSplits(true);
    DBGridNeu->setTabAction(2);
    DBGridNeu->setWrapCellPointer(true);
    DBGridNeu->setAllowUpdate(true);
    for (int c = 0; c < DBGridNeu->columnCount(); ++c)
        DBGridNeu->setColumnLocked(c, !write && c > 0);
    if (album::vadud().Lesemodus)
        DBGridNeu->setAllowUpdate(false);
}

void DbGridForm::zeigeVomViewer() {
    platzieren();
    show();
    // Shown as Windows shows a window: at the front, with the keyboard.
    platform::activate(this);
    DBGridNeu->raise();
    DBGridNeu->Refresh();
    DBGridNeu->setFocus();
    DBGridNeu->followRecordset();
    SetSpaltenBreite();
}

void DbGridForm::zurückZumViewer() {
    hide();
    if (m_form1)
        platform::activate(m_form1);
}

void DbGridForm::setzeAnwendungsKnopf(const QString& endung) {
    btnÖffneAnwendung->setText(settings::text(3111) + endung + settings::text(3110));
    const int width = qMax(listenPx(kButtonWidth), btnÖffneAnwendung->sizeHint().width());
    if (btnÖffneAnwendung->width() < width)
        btnÖffneAnwendung->resize(width, btnÖffneAnwendung->height());
}

void DbGridForm::DBGridNeu_DblClick() {
    listenfensterModul().blnDBGridNeuDblClick = true;
    hide();
    if (m_viewer.HilfebxVerbergen)
        m_viewer.HilfebxVerbergen();
    if (m_viewer.BildAnzeigen)
        m_viewer.BildAnzeigen();
}

void DbGridForm::DBGridNeu_MouseDown(int button, int, double, double) {
    if (button == platform::MouseButton::Right && m_viewer.Hilfebox)
        m_viewer.Hilfebox();
}

void DbGridForm::DBGridNeu_RowColChange(int, int) {
    if (!rsDataGrid)
        return;
    try {
        if (rsDataGrid->isBOF() || rsDataGrid->isEOF())
            return;
        const QString name = rsDataGrid->value(m_query.album().names().fileName()).toString();
        listenfensterModul().ZeilenDateiname = name;
        setzeAnwendungsKnopf(name.right(3));
    } catch (const jet::JetError&) {
        // A row deleted elsewhere has no name to take.
    }
}

void DbGridForm::DBGridNeu_HeadClick(int colIndex) {
    if (!rsDataGrid || !DBGridNeu->commitPendingRow())
        return;
    const int links = DBGridNeu->LeftCol();
    const QString spalte = DBGridNeu->columnCaption(colIndex);
    const QString vorher = m_query.SQL;
    try {
        const QString neu = platform::umsortierteAnweisung(Adodc1->RecordSource(), spalte);
        m_query.SQL = neu;
        bindeErgebnismenge(neu);
    } catch (const jet::JetError& e) {
        // The former order stays bound, and so does its statement.
        m_query.SQL = vorher;
        platform::msgBox(fehlerMeldung(e));
        return;
    }
    SetSpaltenBreite();
    DBGridNeu->Scroll(links, 0);
}

void DbGridForm::SetSpaltenBreite() {
    QList<QVariant> breiten;
    SpaltenBreite speicher(albumPfad(), m_query.album().sprache);
    if (speicher.lesen(breiten) != SpaltenBreite::Ergebnis::Gut) {
        // Every paint applies the widths: the message once per run.
        if (!m_breitenFehlenGemeldet) {
            m_breitenFehlenGemeldet = true;
            platform::msgBox(SpaltenBreite::fehltMeldung());
        }
        return;
    }
    for (int i = 0; i < breiten.size() && i < DBGridNeu->columnCount(); ++i) {
        if (!breiten[i].isNull())
            DBGridNeu->setColumnWidth(i, breiten[i].toDouble());
    }
}

void DbGridForm::SpeichernSpaltenBreite() {
    QList<qint32> breiten;
    for (int i = 0; i < DBGridNeu->columnCount(); ++i) {
        breiten << (DBGridNeu->columnVisible(i) ? qint32(std::lround(DBGridNeu->columnWidth(i)))
                                                : 0);
    }
    SpaltenBreite speicher(albumPfad(), m_query.album().sprache);
    switch (speicher.speichern(breiten, album::vadud().Lesemodus)) {
    case SpaltenBreite::Ergebnis::Gut:
        break;
    case SpaltenBreite::Ergebnis::TabelleFehlt:
        platform::msgBox(SpaltenBreite::fehltMeldung());
        break;
    case SpaltenBreite::Ergebnis::Fehler:
        platform::msgBox(
            fehlerMeldung(jet::JetError(speicher.fehlerNummer(), speicher.fehlerText())));
        break;
    }
}

void DbGridForm::WeiterAnShellExecute() {
    album::VadudState& state = album::vadud();
    state.AufgeloesterDateiname = platform::files::resolveStoredName(
        listenfensterModul().ZeilenDateiname, m_query.album().programFolder);
    const QString pfad = state.AufgeloesterDateiname;
    if (openwith::prüfeÖffnen(pfad) != openwith::Öffenbarkeit::Öffnen || !m_öffner->oeffnen(pfad))
        platform::msgBox(openwith::öffnenFehlerMeldung(pfad));
}

QString DbGridForm::fehlerMeldung(const jet::JetError& error) {
    return QStringLiteral("Fehler Nr.: ") + QString::number(error.number()) + QLatin1Char('\r') +
           error.description();
}

} // namespace viewer
