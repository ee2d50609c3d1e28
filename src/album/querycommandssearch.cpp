// The search button: the checks of the criteria, the statement, its preview
// for post-editing, its run and the hand-over to the viewer.
#include "query.h"

#include "album/mp.h"
#include "album/searchstatement.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>

#include <optional>

namespace album {

SearchCriteria Query::criteria() const {
    SearchCriteria c;
    c.Jahr = TJahr->currentText();
    c.Situation = TSituation->currentText();
    c.Ort = TOrt->currentText();
    c.Land = TLand->currentText();
    c.SWF = TSWF->currentText();
    c.Personen = TPersonen->currentText();
    c.Begriff = TBegriff->currentText();
    c.JUnd = JUnd->isChecked();
    c.SUnd = SUnd->isChecked();
    c.OUnd = OUnd->isChecked();
    c.LUnd = LUnd->isChecked();
    c.SWFUnd = SWFUnd->isChecked();
    c.VollesWort = CheckVollesWort->isChecked();
    c.SucheJedesFeld = CheckSucheJedesFeld->isChecked();
    return c;
}

void Query::refuse(const Refusal& refusal) {
    platform::msgBox(refusal.message);
    QWidget* box = nullptr;
    switch (refusal.box) {
    case CriterionBox::TJahr:
        box = TJahr;
        break;
    case CriterionBox::TSituation:
        box = TSituation;
        break;
    case CriterionBox::TOrt:
        box = TOrt;
        break;
    case CriterionBox::TLand:
        box = TLand;
        break;
    case CriterionBox::TPersonen:
        box = TPersonen;
        break;
    case CriterionBox::TBegriff:
        box = TBegriff;
        break;
    case CriterionBox::None:
        break;
    }
    // A hidden box (the criteria in the differences mode, the term while it
    // is not searched) cannot take the focus; the message is enough.
    if (box && box->isVisibleTo(this))
        box->setFocus();
}

void Query::rememberTerm() {
    auto* model = qobject_cast<QStringListModel*>(TBegriff->model());
    const QString term = TBegriff->currentText();
    if (!termIsNew(model->stringList(), term))
        return;
    model->setStringList(withTerm(model->stringList(), term));
    TBegriff->setEditText(term);
}

void Query::btnOK_Click() {
    const std::optional<SearchCriteria> typed = checkedCriteria();
    if (!typed)
        return;
    setViewerFrame(CheckBorderstyle->isChecked());
    const SearchStatement statement(m_album.sprache);
    if (CheckDifferenzen->isChecked()) {
        SQLText->setPlainText(statement.differences());
        vadud().SQLTextGeaendert = true;
    }
    OKGewählt = true;
    if (runStatementAsTyped() || !buildStatement(statement, *typed))
        return;
    if (CheckSQL->isChecked()) {
        ++SQLTextAngezeigt;
        SQLText->setVisible(true);
        SQLText->setPlainText(SQL);
        return;
    }
    runSearch();
}

std::optional<SearchCriteria> Query::checkedCriteria() {
    if (CheckSucheJedesFeld->isChecked()) {
        if (const auto refused = checkTerm(TBegriff->currentText(), m_album.sprache)) {
            refuse(*refused);
            return std::nullopt;
        }
        rememberTerm();
    }
    const SearchCriteria typed = criteria();
    if (const auto refused = checkEmpty(typed)) {
        refuse(*refused);
        return std::nullopt;
    }
    if (const auto refused = checkSeparators(typed)) {
        refuse(*refused);
        return std::nullopt;
    }
    return typed;
}

bool Query::runStatementAsTyped() {
    if (!vadud().SQLTextGeaendert && SQLTextAngezeigt <= 0)
        return false;
    SQL = SQLText->toPlainText();
    if (SQL.isEmpty())
        return false;
    runSearch();
    return true;
}

bool Query::buildStatement(const SearchStatement& statement, const SearchCriteria& typed) {
    const auto year = checkYear(TJahr->currentText(), m_album.sprache);
    if (const auto* refused = std::get_if<Refusal>(&year)) {
        refuse(*refused);
        return false;
    }
    const FurtherFilters filters = m_mp ? m_mp->furtherFilters() : FurtherFilters{};
    const auto built = statement.build(typed, std::get<YearCriterion>(year), filters);
    if (const auto* refused = std::get_if<Refusal>(&built)) {
        refuse(*refused);
        return false;
    }
    const BuiltStatement& b = std::get<BuiltStatement>(built);
    TSituation->setEditText(b.Situation);
    TOrt->setEditText(b.Ort);
    TLand->setEditText(b.Land);
    TPersonen->setEditText(b.Personen);
    TBegriff->setEditText(b.Begriff);
    SQL = b.SQL;
    return true;
}

void Query::runSearch() {
    SQLTextAngezeigt = 0;
    ResultList list = anbindung.resultList;
    if (!list.isSet()) {
        if (!m_ownResultList)
            m_ownResultList = std::make_unique<OwnResultList>(adoCn, vadud().Lesemodus);
        list = m_ownResultList->list();
    }
    SearchRun run({daoDb, &adoCn, list, CheckDifferenzen->isChecked(), vadud().DatenbankLeer});
    switch (run.run(SQL, RecordCount)) {
    case SearchRun::Outcome::Refused:
        CheckSQL->setChecked(false);
        return;
    case SearchRun::Outcome::Empty:
        return;
    case SearchRun::Outcome::Found:
        break;
    }
    platform::setMousePointer(platform::Pointer::Default);
    // Hiding the form ends its modal showing in the viewer's search loop.
    hide();
    showViewer();
}

void Query::prepareNewSearch() {
    SQLText->hide();
    SucheInJedemFeld = false;
    AbbrechenGewählt = false;
}

bool Query::windowMode() const {
    return CheckBorderstyle->isChecked();
}

bool Query::differencesMode() const {
    return CheckDifferenzen->isChecked();
}

void Query::setViewerFrame(bool windowMode) {
    if (anbindung.viewerHandover.setFrame) {
        anbindung.viewerHandover.setFrame(windowMode);
        return;
    }
    if (!anbindung.viewer)
        return;
    const QScreen* screen =
        anbindung.viewer->screen() ? anbindung.viewer->screen() : QGuiApplication::primaryScreen();
    if (windowMode) {
        // Leaving full screen gives no usable size: the window system falls
        // back to whatever normal size it last saw, which for a viewer that
        // started full screen is nothing (seen: 1 x 1 under openbox).
        const bool warVollbild = anbindung.viewer->windowState().testFlag(Qt::WindowFullScreen) ||
                                 anbindung.viewer->windowFlags().testFlag(Qt::FramelessWindowHint);
        anbindung.viewer->setWindowFlags(Qt::Window);
        anbindung.viewer->setWindowState(Qt::WindowNoState);
        anbindung.viewer->setWindowTitle(settings::text(1001) + m_album.programFolder);
        // A window that comes from full screen or was never given a size
        // opens at three quarters of the screen; one the user sized keeps it.
        // (Never given a size, Qt would shrink it to its children when shown,
        // and the viewer's children start 1 x 1.)
        if (screen && (warVollbild || !anbindung.viewer->testAttribute(Qt::WA_Resized) ||
                       anbindung.viewer->width() < 200 || anbindung.viewer->height() < 150)) {
            const QRect free = screen->availableGeometry();
            anbindung.viewer->setGeometry(free.x() + free.width() / 8, free.y() + free.height() / 8,
                                          free.width() * 3 / 4, free.height() * 3 / 4);
        }
    } else {
        // The whole screen, without a frame; the geometry as well, for
        // window managers (or none) that do not honour the state.
        anbindung.viewer->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        if (screen)
            anbindung.viewer->setGeometry(screen->geometry());
        anbindung.viewer->setWindowState(Qt::WindowFullScreen);
        anbindung.viewer->setWindowTitle(QString());
    }
}

void Query::showViewer() {
    if (anbindung.viewerHandover.show) {
        anbindung.viewerHandover.show();
        return;
    }
    if (!anbindung.viewer)
        return;
    QPalette black = anbindung.viewer->palette();
    black.setColor(QPalette::Window, Qt::black);
    anbindung.viewer->setPalette(black);
    anbindung.viewer->setAutoFillBackground(true);
    anbindung.viewer->show();
}

} // namespace album
