#include "form1.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "catalogue/textkatalog.h"
#include "platform/dialogs.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/mousepointer.h"
#include "platform/program.h"
#include "settings/module1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace viewer {

Form1::Form1(album::Query& query, QWidget* parent) : QWidget(parent), m_query(query) {
    setObjectName(QStringLiteral("Form1"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    Image1 = new QWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    PictureF = new QWidget(this);
    PictureF->setObjectName(QStringLiteral("PictureF"));
    PictureF->setGeometry(0, 0, 1, 1);
    PictureF->setFocusPolicy(Qt::StrongFocus);
    for (QLabel** label : {&lblLeereForm, &lblVideoWirdgeladen, &lblWeiterAnShellExecute}) {
        *label = new QLabel(this);
        (*label)->hide();
    }
    lblLeereForm->setObjectName(QStringLiteral("lblLeereForm"));
    lblVideoWirdgeladen->setObjectName(QStringLiteral("lblVideoWirdgeladen"));
    lblWeiterAnShellExecute->setObjectName(QStringLiteral("lblWeiterAnShellExecute"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    TimerNachFormLoad = new QTimer(this);
    TimerNachFormLoad->setInterval(100);
    TimerNachFormLoad->setSingleShot(true);
    connect(TimerNachFormLoad, &QTimer::timeout, this, &Form1::firstDisplayDue);
}

void Form1::Form_Load(const QString& argv0, const QStringList& arguments) {
    settings::Module1& m = settings::module1();
    album::VadudState& state = album::vadud();

    m.AppPath = platform::programFolder(argv0, QCoreApplication::applicationFilePath());
    platform::setMousePointer(platform::Pointer::Default);
    Helligkeit = 80;
    state.CommandLine = platform::commandLine(arguments, true);
    state.daoWs = &jet::Workspace::defaultWorkspace();
    m.ReadVadudIniFile();
    m.settleLanguage([this] { SpracheAusDatenbank(); });

    lblLeereForm->setText(settings::text(1012));
    lblVideoWirdgeladen->setText(settings::text(1013));
    lblWeiterAnShellExecute->setText(settings::text(1109));
    LumivoTitle = settings::text(1001) + m.AppPath;

    const QString album = QDir(m.AppPath).filePath(QStringLiteral("vadud.mdb"));
    if (!QFileInfo::exists(album)) {
        platform::msgBox(settings::text(2035) + m.AppPath + QStringLiteral("/vadud.mdb") +
                         settings::text(2036));
        platform::End();
        return;
    }

    if (!searchLoop())
        return;

    KommentarFensterEinblenden = false;
    if (m_query.OKGewählt)
        TimerNachFormLoad->start();
    Image1->hide();
    m_standardMauszeiger = true;
}

bool Form1::searchLoop() {
    do {
        platform::setMousePointer(platform::Pointer::Default);
        m_query.hide();
        if (!m_query.showModalSearch())
            return false; // the program ended during the start-up
        if (m_query.SucheInJedemFeld)
            m_query.SucheInJedemFeld = false;
        if (album::vadud().ProgrammEndeGelaufen)
            return false;
    } while (!m_query.OKGewählt || m_query.SucheInJedemFeld);
    return true;
}

void Form1::SpracheAusDatenbank() {
    settings::Module1& m = settings::module1();
    try {
        auto workspace = jet::Workspace::create(QStringLiteral("Admin"));
        jet::Database* db = workspace->openDatabase(
            QDir(m.AppPath).filePath(QStringLiteral("vadud.mdb")), false, true);
        bool english = false;
        try {
            jet::Recordset probe(*db, QStringLiteral("EVadud"), jet::RecordsetType::ForwardOnly);
            english = true;
        } catch (const jet::JetError&) {
        }
        m.WriteGlL(english ? QStringLiteral("1") : QStringLiteral("0"));
        m.Sprache = english ? Textkatalog::EnglishOffset : 0;
        workspace->close();
    } catch (const jet::JetError&) {
        // No album to ask: the language of vadud.ini stands.
    }
}

void Form1::Form_Resize() {
    Image1->move(0, 0);
}

void Form1::Form_Unload() {
    // The search form's unload is the program's exit procedure.
    m_query.close();
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace viewer
