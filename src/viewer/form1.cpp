/*
 * Builds the viewer window, carries it through start-up and closing, and passes its events on. The
 * constructor creates the child widgets and sets up the timers without starting them. Form_Load
 * then settles folder, settings and language, and repeats the modal search form until a search has
 * run; after that TimerNachFormLoad brings up the first record from the event loop. Key presses go
 * to the command dispatcher, mouse presses on the window and its hint labels to Form_MouseDown.
 * Closing is refused while a step runs; otherwise Form_Unload closes the search form, which ends
 * the program.
 */
#include "form1.h"

#include "album/mp.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "catalogue/textkatalog.h"
#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "display/anzeigebild.h"
#include "display/lupenrechteck.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "media/mediaplayer.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "viewer/albumsprache.h"
#include "viewer/dbgridform.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/twips.h"
#include "windowdir/windowdir.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace viewer {

// query is kept by reference and must outlive the window. befehlsHandler() runs in the initialiser
// list, before createControls() and before the members declared after m_befehle are initialised,
// so it may build its table but must not read controls or those members.
Form1::Form1(album::Query& query, QWidget* parent)
    : QWidget(parent), m_query(query), m_befehle(tastentabelle(), befehlsHandler()) {
    setObjectName(QStringLiteral("Form1"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    createControls();
    // A second copy of the program finds this one by the viewer's title.
    platform::windowdir::registerTitle(this);
}

// Defaulted here because the header only forward-declares display::Anzeigebild, and the unique_ptr
// needs the complete type to delete it.
Form1::~Form1() = default;

void Form1::createControls() {
    Image1 = new platform::ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    connect(Image1, &platform::ImageControl::mouseDown, this, &Form1::Image1_MouseDown);
    connect(Image1, &platform::ImageControl::mouseMove, this, &Form1::Image1_MouseMove);
    connect(Image1, &platform::ImageControl::mouseUp, this, &Form1::Image1_MouseUp);
    connect(Image1, &platform::ImageControl::resolutionWanted, this, &Form1::image1Auflösung);

    MediaPlayer1 = new platform::MediaPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    MediaPlayer1->hide();
    connect(MediaPlayer1, &platform::MediaPlayer::endOfStream, this,
            &Form1::MediaPlayer1_EndOfStream);
    connect(MediaPlayer1, &platform::MediaPlayer::mouseDown, this,
            [this](int button, int, int, int) { MediaPlayer1_MouseDown(button); });

    Shape1 = new display::LupenRechteck(this);

    // Takes the keyboard after each display, so that keys reach the window.
    PictureF = new QWidget(this);
    PictureF->setObjectName(QStringLiteral("PictureF"));
    // Stays visible at one pixel, since a hidden widget cannot hold the keyboard focus. Keys it
    // does not handle go to its parent, this window, and so reach keyPressEvent.
    PictureF->setGeometry(0, 0, 1, 1);
    PictureF->setFocusPolicy(Qt::StrongFocus);
    PictureF->setAutoFillBackground(true);
    QPalette black = PictureF->palette();
    black.setColor(QPalette::Window, Qt::black);
    PictureF->setPalette(black);

    // Iterates over the addresses of the three pointers, so each member is set before its label
    // gets the event filter that compares against it.
    for (QLabel** label : {&lblLeereForm, &lblVideoWirdgeladen, &lblWeiterAnShellExecute}) {
        *label = new QLabel(this);
        (*label)->hide();
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setAutoFillBackground(true);
        (*label)->installEventFilter(this);
    }
    lblLeereForm->setObjectName(QStringLiteral("lblLeereForm"));
    lblVideoWirdgeladen->setObjectName(QStringLiteral("lblVideoWirdgeladen"));
    lblWeiterAnShellExecute->setObjectName(QStringLiteral("lblWeiterAnShellExecute"));

    // The four timers repeat until stopped; intervals are in milliseconds, so Timer1 fires every 3
    // seconds once started.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    TimerNachFormLoad = new QTimer(this);
    TimerNachFormLoad->setObjectName(QStringLiteral("TimerNachFormLoad"));
    TimerNachFormLoad->setInterval(100);
    connect(TimerNachFormLoad, &QTimer::timeout, this, &Form1::TimerNachFormLoad_Timer);
    TimerVideoDisplaySize = new QTimer(this);
    TimerVideoDisplaySize->setObjectName(QStringLiteral("TimerVideoDisplaySize"));
    TimerVideoDisplaySize->setInterval(100);
    connect(TimerVideoDisplaySize, &QTimer::timeout, this, &Form1::TimerVideoDisplaySize_Timer);
    TimerVideoPlaystate = new QTimer(this);
    TimerVideoPlaystate->setObjectName(QStringLiteral("TimerVideoPlaystate"));
    TimerVideoPlaystate->setInterval(100);
    connect(TimerVideoPlaystate, &QTimer::timeout, this, &Form1::TimerVideoPlaystate_Timer);

    m_anzeige = std::make_unique<display::Anzeigebild>();
}

// startwerteSetzen comes first: the album path and the message texts below depend on the program
// folder and the language. Both early returns leave TimerNachFormLoad stopped, so no record is
// displayed.
void Form1::Form_Load(const QString& argv0, const QStringList& arguments) {
    startwerteSetzen(argv0, arguments);
    settings::Module1& m = settings::module1();
    const QString album = QDir(m.AppPath).filePath(QStringLiteral("vadud.mdb"));
    if (!QFileInfo::exists(album)) {
        platform::msgBox(settings::text(2035) + m.AppPath + QStringLiteral("/vadud.mdb") +
                         settings::text(2036));
        platform::End();
        return;
    }

    if (m_listenfenster)
        m_listenfenster->hide();
    kommentarFormVerbergen();

    // False means the program ended during the search, so nothing after it may run.
    if (!searchLoop())
        return;
    nachDerErstenSuche(album);
}

// The order matters: AppPath is needed for the album path and the title, the settings file is read
// before the language is settled, and the captions are fetched only once the language is fixed.
void Form1::startwerteSetzen(const QString& argv0, const QStringList& arguments) {
    settings::Module1& m = settings::module1();
    album::VadudState& state = album::vadud();

    m.AppPath = platform::programFolder(argv0, QCoreApplication::applicationFilePath());
    state.AlbumBeimStart = jet::writeMark(QDir(m.AppPath).filePath(QStringLiteral("vadud.mdb")));
    platform::setMousePointer(platform::Pointer::Default);
    zustand.Helligkeit = 80;
    // PictureF and the labels were created after Shape1 and therefore stack above it; raising it
    // puts the rectangle over its siblings.
    Shape1->raise();
    // The player sizes itself to each video.
    MediaPlayer1->setAutoSize(true);
    state.CommandLine = platform::commandLine(arguments, true);
    state.daoWs = &jet::Workspace::defaultWorkspace();
    m.ReadVadudIniFile();
    m.settleLanguage([this] { SpracheAusDatenbank(); });

    lblLeereForm->setText(settings::text(1012));
    lblVideoWirdgeladen->setText(settings::text(1013));
    lblWeiterAnShellExecute->setText(settings::text(1109));
    zustand.LumivoTitle = settings::text(1001) + m.AppPath;
}

void Form1::nachDerErstenSuche(const QString& album) {
    if (m_query.mpLoaded())
        m_query.mp()->hide();
    if (m_listenfenster)
        m_listenfenster->DBGridNeu->setCaption(settings::text(1002) + album);
    zustand.KommentarFensterEinblenden = false;
    // The first display waits about 100 ms for the event loop instead of running inside the load.
    if (m_query.OKGewählt)
        TimerNachFormLoad->start();
    Image1->hide();
    m_standardMauszeiger = true;
}

bool Form1::searchLoop(bool amViewer) {
    do {
        platform::setMousePointer(platform::Pointer::Default);
        m_query.hide();
        if (amViewer && fenstermodus())
            m_query.move(pos());
        if (!m_query.showModalSearch())
            return false; // the program ended during the start-up
        if (m_query.SucheInJedemFeld)
            m_query.SucheInJedemFeld = false;
        // The exit procedure may have run while the form was open. Testing this before the loop
        // condition keeps a search left without OK from reopening the form in a program that has
        // ended.
        if (album::vadud().ProgrammEndeGelaufen)
            return false;
    } while (!m_query.OKGewählt || m_query.SucheInJedemFeld);
    return true;
}

// Three outcomes: true selects English, false the base language with offset 0, and no value
// changes nothing, which also covers a missing album, as Form_Load checks for the file only later.
void Form1::SpracheAusDatenbank() {
    settings::Module1& m = settings::module1();
    const std::optional<bool> englisch =
        albumEnglisch(QDir(m.AppPath).filePath(QStringLiteral("vadud.mdb")));
    if (!englisch)
        return; // no album to ask: the language of vadud.ini stands
    // The stored setting and the running value change together, so both name the same language.
    m.WriteGlL(*englisch ? QStringLiteral("1") : QStringLiteral("0"));
    m.Sprache = *englisch ? Textkatalog::EnglishOffset : 0;
}

void Form1::Form_Resize() {
    Image1->move(0, 0);
    // Twips are 1/1440 inch: at 96 dpi a pixel is 15 twips, so -30 puts the player 2 pixels beyond
    // the left edge.
    MediaPlayer1->move(platform::twipsToPixelsX(-30), 0);
}

void Form1::Form_Unload() {
    // The workspace saves its recent-file list as it goes.
    scharfUnscharfEntladen();
    // The search form's unload is the program's exit procedure.
    m_query.close();
}

// A refused close is not remembered; the user has to close the window again after the step.
void Form1::closeEvent(QCloseEvent* event) {
    if (m_schrittLäuft) {
        event->ignore(); // the step in progress still uses the result set
        return;
    }
    Form_Unload();
    event->accept();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (!platform::keyDown(event, commands::verteilerVon(*this)))
        QWidget::keyPressEvent(event);
}

void Form1::mousePressEvent(QMouseEvent* event) {
    Form_MouseDown(platform::mouseButton(event->button()));
    QWidget::mousePressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The hint labels show the key help on a right click, as the window does.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == lblLeereForm || watched == lblVideoWirdgeladen ||
         watched == lblWeiterAnShellExecute)) {
        // Every button is passed on, not just the right one; Form_MouseDown decides. Returning
        // true ends the event here, since a label that ignores the press would hand it to this
        // window and mousePressEvent would call Form_MouseDown a second time.
        Form_MouseDown(platform::mouseButton(static_cast<QMouseEvent*>(event)->button()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewer
