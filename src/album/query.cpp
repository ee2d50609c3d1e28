#include "query.h"

#include "album/vadudstate.h"
#include "dialogs/program.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

namespace album {

Query::Query(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Query"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    layOutControls();
    setTabOrder();
    setInitialVisibility();
    connect(TimerSetFocus, &QTimer::timeout, this, &Query::TimerSetFocus_Timer);
    wireCommands();
}

Query::~Query() {
    closeConnections();
}

void Query::closeConnections() {
    if (m_ownResultList)
        m_ownResultList->close();
    StartupConnections connections{adoCn, adoRs, Adodc1, daoDb, m_daoWs};
    album::closeConnections(connections);
    m_album.database = nullptr;
}

bool Query::showModalSearch() {
    if (!m_loaded) {
        Form_Load();
        if (m_outcome == StartupOutcome::Ended)
            return false;
    }
    platform::showModally(this);
    return true;
}

void Query::Form_Load() {
    if (m_loaded)
        return;
    m_loaded = true;
    setCaptions();
    setInitialVisibility();
    vadud().SQLTextGeaendert = false;
    SQLTextAngezeigt = 0;

    // The album is the program folder's, in the language the settings
    // settled; from here on the windows take both from the album context.
    const settings::Module1& m = settings::module1();
    m_album = {m.AppPath, m.Sprache, nullptr};
    DatabaseStartup startup(m_album.programFolder, m_album.sprache,
                            {adoCn, adoRs, Adodc1, daoDb, m_daoWs}, *this, vadud());
    if (anbindung.markerMigration)
        startup.setMarkerMigration(anbindung.markerMigration);
    const StartupResult result = startup.run();
    m_outcome = result.outcome;
    m_album.database = daoDb;
    if (m_outcome == StartupOutcome::Ready) {
        fillCriteriaLists(result.lists);
        endOfSetUp();
    }
}

void Query::fillCriteriaLists(const CriteriaLists& lists) {
    auto fill = [](QComboBox* box, const QStringList& values) {
        // One model reset for the whole list, however long.
        auto* model = qobject_cast<QStringListModel*>(box->model());
        model->setStringList(sortedCriteriaEntries(values));
        if (box->isEditable())
            box->setEditText(QStringLiteral("*"));
        else
            box->setCurrentIndex(0);
    };
    fill(TJahr, lists.TJahr);
    fill(TSituation, lists.TSituation);
    fill(TOrt, lists.TOrt);
    fill(TLand, lists.TLand);
    fill(TSWF, lists.TSWF);
    fill(TPersonen, lists.TPersonen);
}

void Query::endOfSetUp() {
    hideViewer();
    platform::setMousePointer(platform::Pointer::Default);
    TimerSetFocus->start();
    btnRefresh->setEnabled(true);
    btnMehrerePersonen->setEnabled(true);
    btnNutzerdefinierteFelder->setEnabled(true);
    CheckDifferenzen->setVisible(true);
    btnOK->setEnabled(true);
    platform::zeitmarke("suchformular-bereit");
}

void Query::TimerSetFocus_Timer() {
    TimerSetFocus->stop();
    TJahr->setFocus();
}

void Query::setCheckDifferenzenVisible(bool visible) {
    CheckDifferenzen->setVisible(visible);
}

void Query::setOkEnabled(bool enabled) {
    btnOK->setEnabled(enabled);
}

void Query::showWhileChecking() {
    for (QPushButton* button : {btnRefresh, btnMehrerePersonen, btnNutzerdefinierteFelder, btnOK})
        button->setEnabled(false);
    FrameGespeicherteAbfragen->setVisible(false);
    // Shown as it will wait for the user afterwards, so that the end of the
    // start-up need not hide and show it again to make it modal.
    setWindowModality(Qt::ApplicationModal);
    show();
    processPendingEvents();
}

void Query::hideViewer() {
    if (anbindung.viewer)
        anbindung.viewer->hide();
}

void Query::processPendingEvents() {
    // The form is painted while the start-up runs, but user input waits for
    // its end: a click or a close would run the form's commands (the exit
    // procedure among them) in the middle of the checks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Query::closeEvent(QCloseEvent* event) {
    // Closing the search form ends the program through its exit procedure.
    if (anbindung.unloadHandler)
        anbindung.unloadHandler();
    event->accept();
}

void Query::keyPressEvent(QKeyEvent* event) {
    // The search button is the form's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && btnOK->isVisible() &&
        btnOK->isEnabled()) {
        btnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace album
