// The search form's commands: the search button with its refusals, preview,
// differences mode and hand-over to the viewer; the check boxes; the reset;
// the tools, language and help menus; the ways out.

#include "mpui.h"
#include "queryui.h"
#include "tst_searchsupport.h"

#include "album/mp.h"
#include "album/query.h"
#include "album/searchstatement.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::Answer;
using searchsupport::entries;
using searchsupport::loadedForm;

namespace {

// The language number is an offset into the catalogue: t(3000, 2182) reads row 5182, t(0, 2182)
// row 2182.
QString t(int sprache, int id) {
    return Textkatalog::row(sprache + id);
}

// The first two texts form one line, the third follows on a line of its own.
QString emptyMessage(int sprache) {
    return t(sprache, 2179) + t(sprache, 2180) + "\r\n" + t(sprache, 2181);
}

// A result list that counts its binds and keeps the result itself.
struct CountingList {
    // Replaces the form's result list by two functions that count and pass on to the real one.
    // They capture this object's address, so it must stay where it was built for as long as the
    // form may search. It needs a loaded form, whose connection it uses.
    explicit CountingList(album::Query& form)
        : own(form.adoCn, album::vadud().Lesemodus), inner(own.list()) {
        form.anbindung.resultList = {[this](const QString& sql) {
                                         ++binds;
                                         inner.bind(sql);
                                     },
                                     [this] { return inner.resultSet(); }};
    }
    // Declared before inner, which is initialised from it.
    album::OwnResultList own;
    album::ResultList inner;
    // Still zero after a press of the button when the form refused or merely displayed the
    // statement.
    int binds = 0;
};

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;

    // Gives a new path without creating the folder; the album makers do that.
    QString newFolder() { return dir.filePath(QString::number(++serial)); }
    QString searchAlbum(int sprache = 0) {
        const QString folder = newFolder();
        searchsupport::makeSearchAlbum(folder, sprache);
        return folder;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // A tenth of a second after its start the form puts the focus into the
    // year box, as a user sees it before acting. A test that moves the focus
    // waits for that first; on a busy machine the start's focus would
    // otherwise come after the test's own. The year box may have the focus
    // before (the first box of an activated window): the timer tells.
    static void untilFocusInTheYear(album::Query& form) {
        // QtTest calls slots without parameters, so this helper is not run as a test although it
        // stands among the slots.
        const auto* timer = form.findChild<QTimer*>(QStringLiteral("TimerSetFocus"));
        QVERIFY(timer);
        // Neither check is enough alone: the year box may be focused before the timer fires, and a
        // stopped timer does not show where the focus went.
        QTRY_VERIFY(!timer->isActive());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui(form).TJahr));
    }
    void cleanup() {
        // Language and mouse pointer belong to the whole process. They are put back after each
        // test, or an English row would change the texts of the next one.
        settings::module1().Sprache = 0;
        platform::setMousePointer(platform::Pointer::Default);
    }

    void searchRefusals_data() {
        // Columns: the box to fill, its text, whether the term search is on, the ids of the
        // message lines and the value OKGewählt must have afterwards. It is true in the year rows
        // alone, as those refusals come after the flag is set.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("term");
        QTest::addColumn<QStringList>("message"); // ids, joined by CR LF
        QTest::addColumn<bool>("okGewaehlt");
        // The one row with the term search on: a date is refused as a term just when the term is
        // searched for.
        QTest::newRow("date as term")
            << "TBegriff"
            << "24.12.2003" << true << QStringList{"2117", "2118", "2119", "2120"} << false;
        QTest::newRow("empty situation") << "TSituation"
                                         << "" << false << QStringList{"2121"} << false;
        QTest::newRow("empty place") << "TOrt"
                                     << "" << false << QStringList{"2122"} << false;
        QTest::newRow("empty country") << "TLand"
                                       << "" << false << QStringList{"2123"} << false;
        QTest::newRow("empty persons") << "TPersonen"
                                       << "" << false << QStringList{"2124"} << false;
        // A box may hold one kind of separator, %%% or &&&, but not the two mixed.
        QTest::newRow("both separators") << "TOrt"
                                         << "a%%%b&&&c" << false << QStringList{"2125"} << false;
        // The term box is examined for mixed separators even while it is hidden.
        QTest::newRow("both separators in the term, not searched")
            << "TBegriff"
            << "a%%%b&&&c" << false << QStringList{"2125"} << false;
        // Persons take no separator at all; a single kind is already refused.
        QTest::newRow("separator in persons")
            << "TPersonen"
            << "ina%%%tom" << false << QStringList{"2126"} << false;
        // Five digits are not a year.
        QTest::newRow("year") << "TJahr"
                              << "19990" << false << QStringList{"2127"} << true;
        // A range must run upwards; this one ends before it starts.
        QTest::newRow("range") << "TJahr"
                               << "1998-1990" << false << QStringList{"2128"} << true;
    }
    void searchRefusals() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, term);
        QFETCH(QStringList, message);
        QFETCH(bool, okGewaehlt);
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        form->show();
        untilFocusInTheYear(*form);
        ui(*form).CheckSucheJedesFeld->setChecked(term);
        // Lower case and a trailing blank, which a search that got through would turn into
        // "URLAUB". The row's own box is filled afterwards, so the TSituation row overwrites this
        // text.
        ui(*form).TSituation->setEditText(QStringLiteral("urlaub "));
        form->findChild<QComboBox*>(box)->setEditText(typed);
        // Answers are queued before the click, because the message is shown and answered while the
        // click is still running.
        dialogs.answer(Answer::Ok);
        ui(*form).btnOK->click();
        QStringList lines;
        for (const QString& id : message)
            lines << t(0, id.toInt());
        // Compares the whole list, so a second message would fail the test as well.
        QCOMPARE(dialogs.texts(), QStringList{lines.join("\r\n")});
        QCOMPARE(dialogs.shown().first().title, QString());
        QCOMPARE(form->OKGewählt, okGewaehlt);
        // A refused search must not reach the result list, whose former result stays in use.
        QCOMPARE(list.binds, 0);
        QVERIFY(form->isVisible());
        // The criteria are as typed: their normalisation comes after the checks.
        if (box != QLatin1String("TSituation"))
            QCOMPARE(ui(*form).TSituation->currentText(), QStringLiteral("urlaub "));
        // The focus change may still be waiting in the event queue.
        QApplication::processEvents();
        // The refused box gets the focus so that the user can correct it. A hidden term box cannot
        // take it, hence the exception.
        if (box != QLatin1String("TBegriff") || term)
            QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget*>(box));
    }

    void searchHandsOverToTheViewer_data() {
        QTest::addColumn<bool>("windowMode");
        QTest::newRow("full screen") << false;
        QTest::newRow("window mode") << true;
    }
    void searchHandsOverToTheViewer() {
        QFETCH(bool, windowMode);
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        // As the viewer's own controls, a child that starts 1 x 1: a window
        // never given a size would shrink to it when shown.
        QWidget viewer;
        QWidget child(&viewer);
        child.setGeometry(0, 0, 1, 1);
        form->anbindung.viewer = &viewer;
        CountingList list(*form);
        form->show();
        ui(*form).CheckBorderstyle->setChecked(windowMode);
        // The blanks at the end are cut and the text is put in capitals; without the whole-word
        // rule below it is a plain "contains" search.
        ui(*form).TOrt->setEditText(QStringLiteral("rom  "));
        ui(*form).TPersonen->setEditText(QStringLiteral("ina"));
        // Whole words apply to the persons alone here.
        ui(*form).CheckVollesWort->setChecked(true);
        ui(*form).btnOK->click();
        QVERIFY(dialogs.shown().isEmpty());
        // A whole word takes four patterns: INA between blanks, at the start, as the entire field
        // and at the end. "Ina Tom" matches the second, while a name such as "Martina" matches
        // none. The place keeps its single pattern.
        QCOMPARE(form->SQL, QStringLiteral("Select * from Vadud  where Jahr >= 0 And  Ort Like "
                                           "\"%ROM%\" And  (Personen Like \"% INA %\" Or  "
                                           "Personen Like \"INA %\" OR  Personen = \"INA\" OR  "
                                           "Personen Like \"% INA\") ORDER BY Jahr,Dateiname ASC"));
        // The hand-over binds the result once; a second bind would run the statement twice.
        QCOMPARE(list.binds, 1);
        QCOMPARE(form->RecordCount, 2);
        QVERIFY(form->OKGewählt);
        QVERIFY(!form->isVisible());
        // The boxes show the criteria as they were searched, no longer as typed.
        QCOMPARE(ui(*form).TOrt->currentText(), QStringLiteral("ROM"));
        QCOMPARE(ui(*form).TPersonen->currentText(), QStringLiteral("INA"));
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.palette().color(QPalette::Window), QColor(Qt::black));
        // A frame belongs to window mode, none to full screen.
        QCOMPARE(bool(viewer.windowFlags() & Qt::FramelessWindowHint), !windowMode);
        // Full screen covers the whole screen, panels included.
        QCOMPARE(bool(viewer.windowState() & Qt::WindowFullScreen), !windowMode);
        // In window mode the viewer takes three quarters of the free screen area in both
        // directions: 1920 x 1040 gives 1440 x 780.
        if (!windowMode)
            QCOMPARE(viewer.geometry(), viewer.screen()->geometry());
        else
            QCOMPARE(viewer.size(), viewer.screen()->availableGeometry().size() * 3 / 4);
        // The window title carries the album's folder; the frameless full screen has no title.
        QCOMPARE(viewer.windowTitle(), windowMode ? t(0, 1001) + folder : QString());
        // The pointer the search may have changed must be back once the viewer is shown.
        QVERIFY(platform::mousePointerIsDefault());
        QCOMPARE(form->SQLTextAngezeigt, qint16(0));
    }

    void windowModeAfterFullScreenGetsASize() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        QWidget viewer;
        form->anbindung.viewer = &viewer;
        CountingList list(*form);
        form->show();
        ui(*form).btnOK->click();
        QVERIFY(viewer.windowState() & Qt::WindowFullScreen);
        // Stands for the way back from the viewer to the form. A hidden widget keeps its window
        // state, so the next search meets a viewer still marked as full screen.
        viewer.hide();
        form->show();
        ui(*form).CheckBorderstyle->setChecked(true);
        ui(*form).btnOK->click();
        QVERIFY(viewer.isVisible());
        // The old state has to be removed explicitly, or the size below would have no effect.
        QVERIFY(!(viewer.windowState() & Qt::WindowFullScreen));
        QCOMPARE(viewer.size(), viewer.screen()->availableGeometry().size() * 3 / 4);
    }

    void emptyResultKeepsTheForm() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        form->show();
        ui(*form).TOrt->setEditText(QStringLiteral("rom"));
        ui(*form).btnOK->click();
        // A first search with hits, so that there is a former result to keep.
        QCOMPARE(form->RecordCount, 3);
        // The successful search hid the form.
        form->show();
        ui(*form).TOrt->setEditText(QStringLiteral("nirgends"));
        dialogs.answer(Answer::Ok);
        ui(*form).btnOK->click();
        QCOMPARE(dialogs.texts(), QStringList{emptyMessage(0)});
        QVERIFY(form->isVisible());
        // The count still belongs to the search for Rom; an empty result does not replace it.
        QCOMPARE(form->RecordCount, 3);
        // The criteria passed the checks and were normalised before the statement ran, unlike
        // after a refusal.
        QCOMPARE(ui(*form).TOrt->currentText(), QStringLiteral("NIRGENDS"));
    }

    void typedSignsChangeNothing() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        // Not const, because the form is closed by hand before the records are counted.
        auto form = loadedForm(folder, 0);
        form->show();
        // Quotes of both kinds, a semicolon, brackets and a second statement have to remain plain
        // search text. The place matches nothing, so the message of an empty result is expected
        // rather than a syntax error.
        ui(*form).TOrt->setEditText(QStringLiteral("\"; DELETE FROM Vadud; ' [x] \""));
        ui(*form).TLand->setEditText(QStringLiteral("') Or ('a'='a"));
        dialogs.answer(Answer::Ok);
        ui(*form).btnOK->click();
        QCOMPARE(dialogs.texts(), QStringList{emptyMessage(0)});
        // An edited statement that would change the album is refused unrun.
        ui(*form).CheckSQL->setChecked(true);
        ui(*form).SQLText->setPlainText(QStringLiteral("DELETE FROM Vadud"));
        dialogs.answer(Answer::Ok);
        ui(*form).btnOK->click();
        QCOMPARE(dialogs.texts().size(), 2);
        // The engine's error number appears in the message, which shows that the statement was
        // refused there and not by a missing record.
        QVERIFY(dialogs.texts().last().contains(QStringLiteral("Errorcode=3729")));
        // Closes the form and its connection first, so the count reads what is really in the file.
        form.reset();
        QCOMPARE(searchsupport::recordCount(folder, 0), 8);
    }

    void previewAndPostEditing() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        form->show();
        ui(*form).CheckSQL->setChecked(true);
        // isVisibleTo asks whether the control would show inside the form, whatever the state of
        // the form's window.
        QVERIFY(ui(*form).SQLText->isVisibleTo(form.get()));
        ui(*form).TOrt->setEditText(QStringLiteral("rom"));
        ui(*form).btnOK->click();
        // Shown, not run.
        QCOMPARE(ui(*form).SQLText->toPlainText(), form->SQL);
        QVERIFY(form->SQL.contains(QStringLiteral("Ort Like \"%ROM%\"")));
        // Counts the displays of the statement since the last run or reset; here the first.
        QCOMPARE(form->SQLTextAngezeigt, qint16(1));
        // Tells the next press to run the text in the box instead of building a new statement.
        QVERIFY(album::vadud().SQLTextGeaendert);
        QCOMPARE(list.binds, 0);
        QVERIFY(form->isVisible());

        // The second press runs the text as it stands, edited.
        ui(*form).SQLText->setPlainText(
            form->SQL.replace(QStringLiteral("ROM"), QStringLiteral("PARIS")));
        ui(*form).TJahr->setEditText(QStringLiteral("kein Jahr")); // not checked again
        ui(*form).btnOK->click();
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(list.binds, 1);
        // One record has Paris as its place, while Rom would have given three.
        QCOMPARE(form->RecordCount, 1);
        QCOMPARE(form->SQLTextAngezeigt, qint16(0));
        QVERIFY(!form->isVisible());
        // The flag outlives a successful run, so the text can be edited and run once more.
        QVERIFY(album::vadud().SQLTextGeaendert);

        // An edit that breaks the statement: the test-open's message, the SQL
        // box cleared and hidden, the former result kept.
        form->show();
        // Nix is no column of the album.
        ui(*form).SQLText->setPlainText(QStringLiteral("Select * from Vadud where Nix = 1"));
        dialogs.answer(Answer::Ok);
        ui(*form).btnOK->click();
        QCOMPARE(dialogs.texts().size(), 1);
        // Only the start is compared: the message goes on with the engine's own text.
        QVERIFY(dialogs.texts().first().startsWith(t(0, 2140) +
                                                   "\r\nSelect * from Vadud where "
                                                   "Nix = 1\r\n" +
                                                   t(0, 2141)));
        QVERIFY(!ui(*form).CheckSQL->isChecked());
        QVERIFY(!ui(*form).SQLText->isVisibleTo(form.get()));
        QCOMPARE(ui(*form).SQLText->toPlainText(), QString());
        QVERIFY(!album::vadud().SQLTextGeaendert);
        // The statement is tried out before it is handed over, so the result list never saw it and
        // the former count stands.
        QCOMPARE(list.binds, 1);
        QCOMPARE(form->RecordCount, 1);
        QVERIFY(form->isVisible());
    }

    void emptiedSqlTextIsBuiltAgain() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        form->show();
        ui(*form).CheckSQL->setChecked(true);
        ui(*form).btnOK->click();
        const QString shown = ui(*form).SQLText->toPlainText();
        // An emptied box would leave nothing to run. The form then falls back on the criteria and
        // fills the box again.
        ui(*form).SQLText->setPlainText(QString());
        ui(*form).btnOK->click();
        QCOMPARE(ui(*form).SQLText->toPlainText(), shown);
        // The second display raises the counter from 1 to 2, and still nothing has been run.
        QCOMPARE(form->SQLTextAngezeigt, qint16(2));
        QCOMPARE(list.binds, 0);
    }

    void differencesMode() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        form->show();
        // These settings would conflict with the differences mode; entering it has to undo them.
        ui(*form).CheckSQL->setChecked(true);
        ui(*form).CheckSucheJedesFeld->setChecked(true);
        // Normally hidden without further filters, so it is shown here to make the hiding
        // observable.
        ui(*form).CheckWeitereFilterAktiv->setVisible(true);
        ui(*form).CheckDifferenzen->setChecked(true);
        // The casts give the list a single element type, which the braces need. The object name in
        // the failure text tells which control stayed visible.
        for (QWidget* hidden :
             {static_cast<QWidget*>(ui(*form).Frame2),
              static_cast<QWidget*>(ui(*form).btnMehrerePersonen),
              static_cast<QWidget*>(ui(*form).CheckSQL),
              static_cast<QWidget*>(ui(*form).CheckSucheJedesFeld),
              static_cast<QWidget*>(ui(*form).CheckBorderstyle),
              static_cast<QWidget*>(ui(*form).TBegriff), static_cast<QWidget*>(ui(*form).SQLText),
              static_cast<QWidget*>(ui(*form).CheckWeitereFilterAktiv)})
            QVERIFY2(!hidden->isVisibleTo(form.get()), qPrintable(hidden->objectName()));
        // Hidden boxes are cleared too, or they would go on steering the search unseen.
        QVERIFY(!ui(*form).CheckSQL->isChecked());
        QVERIFY(!ui(*form).CheckSucheJedesFeld->isChecked());
        // The button carries another label in this mode.
        QCOMPARE(ui(*form).btnOK->text(), t(0, 1005));
        QVERIFY(ui(*form).btnOK->isEnabled());

        // The year is not checked; the differences statement runs directly.
        ui(*form).TJahr->setEditText(QStringLiteral("kein Jahr"));
        ui(*form).btnOK->click();
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(form->SQL, album::SearchStatement(0).differences());
        QCOMPARE(form->RecordCount, 1);
        // Field 9 is DateinameKurz. The search album has one record whose short name disagrees
        // with its stored name, and the mode finds just that one.
        QCOMPARE(list.inner.resultSet()->value(9).toString(), QStringLiteral("falsch.jpg"));

        // Back to the criteria.
        form->show();
        ui(*form).CheckDifferenzen->setChecked(false);
        // Leaving the mode puts the plain statement for all records into the hidden box, without
        // marking it as edited.
        QCOMPARE(ui(*form).SQLText->toPlainText(),
                 QStringLiteral("Select * From Vadud ORDER BY Dateiname"));
        QVERIFY(!album::vadud().SQLTextGeaendert);
        QVERIFY(!ui(*form).CheckSQL->isChecked());
        QVERIFY(!ui(*form).CheckSucheJedesFeld->isChecked());
        // The normal label is back.
        QCOMPARE(ui(*form).btnOK->text(), t(0, 1004));
        for (QWidget* shown : {static_cast<QWidget*>(ui(*form).Frame2),
                               static_cast<QWidget*>(ui(*form).btnMehrerePersonen),
                               static_cast<QWidget*>(ui(*form).CheckSQL),
                               static_cast<QWidget*>(ui(*form).CheckSucheJedesFeld),
                               static_cast<QWidget*>(ui(*form).CheckBorderstyle)})
            QVERIFY2(shown->isVisibleTo(form.get()), qPrintable(shown->objectName()));
        // These two come back through their own conditions, a checked box or an active filter, not
        // through leaving the mode.
        QVERIFY(!ui(*form).TBegriff->isVisibleTo(form.get()));
        QVERIFY(!ui(*form).CheckWeitereFilterAktiv->isVisibleTo(form.get()));
    }

    void noDifferencesFound() {
        const QString folder = newFolder();
        // The names in this record agree and its file exists, so there is nothing to report.
        startupfixture::makeGoodAlbum(folder, 3000);
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 3000);
        form->show();
        ui(*form).CheckDifferenzen->setChecked(true);
        dialogs.answer(Answer::Ok);
        ui(*form).btnOK->click();
        // The mode has a message of its own for an empty result, other than the one of the
        // criteria search.
        QCOMPARE(dialogs.texts(), QStringList{t(3000, 2182)});
        QVERIFY(form->isVisible());
    }

    void termIsRemembered() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        // The second term repeats the first in capitals, the third is new.
        for (const char* term : {"strand", "STRAND", "rimini"}) {
            form->show();
            ui(*form).CheckSucheJedesFeld->setChecked(true);
            ui(*form).TBegriff->setEditText(QString::fromUtf8(term));
            ui(*form).btnOK->click();
        }
        // The latest term stands first, and terms that differ in case alone share one entry in the
        // first spelling.
        QCOMPARE(entries(ui(*form).TBegriff), QStringList({"rimini", "strand"}));
        QCOMPARE(ui(*form).TBegriff->currentText(), QStringLiteral("rimini"));
        QCOMPARE(form->RecordCount, 1);
    }

    void reset_data() {
        // Two extremes: the SQL box open and the further filters in use, or neither. The second
        // row also shows that a reset does not load the filters dialog.
        QTest::addColumn<bool>("sqlChecked");
        QTest::addColumn<bool>("mpLoaded");
        QTest::newRow("SQL box shown, dialog loaded") << true << true;
        QTest::newRow("SQL box hidden, dialog not loaded") << false << false;
    }
    void reset() {
        QFETCH(bool, sqlChecked);
        QFETCH(bool, mpLoaded);
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        form->show();
        // Every control the reset is to touch gets a value other than its default, or the checks
        // below would pass by themselves.
        for (QComboBox* box : {ui(*form).TJahr, ui(*form).TSituation, ui(*form).TOrt,
                               ui(*form).TLand, ui(*form).TPersonen})
            box->setEditText(QStringLiteral("x"));
        ui(*form).TSWF->setCurrentIndex(ui(*form).TSWF->count() - 1);
        for (QRadioButton* oder : {ui(*form).JOder, ui(*form).SOder, ui(*form).OOder,
                                   ui(*form).LOder, ui(*form).SWFOder})
            oder->setChecked(true);
        ui(*form).CheckSucheJedesFeld->setChecked(true);
        ui(*form).TBegriff->setEditText(QStringLiteral("Strand"));
        ui(*form).CheckVollesWort->setChecked(true);
        ui(*form).CheckBorderstyle->setChecked(true);
        ui(*form).CheckSQL->setChecked(true);
        // An arbitrary value other than 0; it must not survive the reset.
        form->SQLTextAngezeigt = 3;
        ui(*form).CheckWeitereFilterAktiv->setChecked(true);
        ui(*form).CheckWeitereFilterAktiv->setVisible(true);
        if (mpLoaded) {
            // Asking the form for the dialog loads it, which is why the other row never comes
            // here.
            album::MP* mp = form->mp();
            ui(*mp).TPerson1->setEditText("Ina");
            ui(*mp).TPerson2->setEditText("Tom");
            ui(*mp).SOder->setChecked(true);
            ui(*mp).OptNurNachDateiname->setChecked(true);
            ui(*mp).optDatumEinbeziehen->setChecked(true);
            // The dialog's OK takes the entries over; the count of persons shows that they
            // arrived.
            ui(*mp).btnOK->click();
            QCOMPARE(mp->AnzahlPersonen, 2);
        }
        // Set last, because the state of this box at the moment of the reset decides what becomes
        // of the statement text.
        ui(*form).CheckSQL->setChecked(sqlChecked);

        ui(*form).btnRefresh->click();

        for (QComboBox* box : {ui(*form).TJahr, ui(*form).TSituation, ui(*form).TOrt,
                               ui(*form).TLand, ui(*form).TPersonen})
            QCOMPARE(box->currentText(), QStringLiteral("*"));
        // The first entry of the list, as after the start.
        QCOMPARE(ui(*form).TSWF->currentIndex(), 0);
        for (QRadioButton* und :
             {ui(*form).JUnd, ui(*form).SUnd, ui(*form).OUnd, ui(*form).LUnd, ui(*form).SWFUnd})
            QVERIFY(und->isChecked());
        // If the SQL box was open, clearing its check box empties the text; otherwise the plain
        // statement for all records is put in.
        QCOMPARE(ui(*form).SQLText->toPlainText(),
                 sqlChecked ? QString() : QStringLiteral("Select * From Vadud ORDER BY Dateiname"));
        QVERIFY(!ui(*form).SQLText->isVisibleTo(form.get()));
        QVERIFY(!album::vadud().SQLTextGeaendert);
        QCOMPARE(form->SQLTextAngezeigt, qint16(0));
        QVERIFY(!ui(*form).CheckSucheJedesFeld->isChecked());
        QVERIFY(!ui(*form).TBegriff->isVisibleTo(form.get()));
        // The term stays for the next use, although its box is hidden.
        QCOMPARE(ui(*form).TBegriff->currentText(), QStringLiteral("Strand"));
        QVERIFY(!ui(*form).CheckVollesWort->isChecked());
        QVERIFY(!ui(*form).CheckSQL->isChecked());
        QVERIFY(!ui(*form).CheckWeitereFilterAktiv->isChecked());
        QVERIFY(!ui(*form).CheckWeitereFilterAktiv->isVisibleTo(form.get()));
        // Window mode is a way of viewing, not a criterion, and is kept.
        QVERIFY(ui(*form).CheckBorderstyle->isChecked());
        // The reset neither loads the dialog nor unloads it.
        QCOMPARE(form->mpLoaded(), mpLoaded);
        if (mpLoaded) {
            album::MP* mp = form->mp();
            // With no persons left the next search ignores the dialog's names.
            QCOMPARE(mp->AnzahlPersonen, 0);
            QCOMPARE(ui(*mp).TPerson1->currentText(), QString());
            QCOMPARE(ui(*mp).TPerson2->currentText(), QString());
            QVERIFY(ui(*mp).OptNachKomplettemDateiename->isChecked());
            QVERIFY(ui(*mp).optDatumNichtEinbeziehen->isChecked());
            // The date field shows its placeholder text again, and its button is disabled because
            // no date is included.
            QCOMPARE(ui(*mp).txtDatumVon->text(), t(0, 1110));
            QVERIFY(!ui(*mp).btnDatumVon->isEnabled());
            // The connectors stay as chosen.
            QVERIFY(ui(*mp).SOder->isChecked());
            // Plus1 holds the connector as it goes into the statement, with its blanks.
            QCOMPARE(mp->Plus1, QStringLiteral(" Or "));
        }
        // The menu entry does the same.
        ui(*form).TOrt->setEditText(QStringLiteral("x"));
        // One changed box is enough to see that the menu runs the reset.
        ui(*form).mnuReset->trigger();
        QCOMPARE(ui(*form).TOrt->currentText(), QStringLiteral("*"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void checkBoxes() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        form->show();
        // Without this wait the start's own focus could arrive after the term box has received it.
        untilFocusInTheYear(*form);
        ui(*form).CheckSucheJedesFeld->setChecked(true);
        QVERIFY(ui(*form).TBegriff->isVisibleTo(form.get()));
        // Lets a queued focus change take place before it is checked.
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), ui(*form).TBegriff);
        ui(*form).TBegriff->setEditText(QStringLiteral("bleibt"));
        ui(*form).CheckSucheJedesFeld->setChecked(false);
        QVERIFY(!ui(*form).TBegriff->isVisibleTo(form.get()));
        QCOMPARE(ui(*form).TBegriff->currentText(), QStringLiteral("bleibt"));

        // Cleared by hand, so that the check below sees the text change set it.
        album::vadud().SQLTextGeaendert = false;
        ui(*form).CheckSQL->setChecked(true);
        ui(*form).SQLText->setPlainText(QStringLiteral("x"));
        QVERIFY(album::vadud().SQLTextGeaendert);

        // The indicator cannot be cleared by the user.
        ui(*form).CheckWeitereFilterAktiv->setVisible(true);
        ui(*form).CheckWeitereFilterAktiv->setChecked(true);
        // click acts like the user, whereas setChecked above is the program's own way and is
        // allowed to change the box.
        ui(*form).CheckWeitereFilterAktiv->click();
        QVERIFY(ui(*form).CheckWeitereFilterAktiv->isChecked());

        // The whole-word option while the further filters hold persons.
        ui(*form).CheckVollesWort->setChecked(true);
        QVERIFY(ui(*form).CheckVollesWort->isChecked());
        ui(*form).CheckVollesWort->setChecked(false);
        // The dialog is now loaded but holds no persons, and the option must still be free.
        album::MP* mp = form->mp();
        ui(*form).CheckVollesWort->setChecked(true);
        QVERIFY(ui(*form).CheckVollesWort->isChecked());
        ui(*form).CheckVollesWort->setChecked(false);
        // Set directly, to spare the test the dialog's own entry of names.
        mp->AnzahlPersonen = 2;
        dialogs.answer(Answer::Ok);
        // The refusal shows a message and takes the check mark back.
        ui(*form).CheckVollesWort->click();
        QCOMPARE(dialogs.texts(), QStringList{t(0, 2116)});
        QVERIFY(!ui(*form).CheckVollesWort->isChecked());
    }

    void furtherFiltersButton() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        CountingList list(*form);
        form->show();
        // Checked beforehand to see that persons from the dialog clear it, as the two exclude each
        // other.
        ui(*form).CheckVollesWort->setChecked(true);
        bool wasModal = false;
        // The button's click returns only when the modal dialog is closed. The timer therefore
        // fires inside the dialog's own event loop, fills it in and closes it; without it the test
        // would hang.
        QTimer::singleShot(0, form.get(), [&] {
            album::MP* mp = form->mp();
            wasModal = mp->isVisible() && mp->isModal();
            ui(*mp).TPerson1->setEditText(QStringLiteral("Ina"));
            ui(*mp).TPerson2->setEditText(QStringLiteral("Tom"));
            ui(*mp).btnOK->click();
        });
        ui(*form).btnMehrerePersonen->click();
        QVERIFY(wasModal);
        QVERIFY(!ui(*form).CheckVollesWort->isChecked());
        // The persons box shows a fixed text in place of names while the dialog supplies them.
        QCOMPARE(ui(*form).TPersonen->currentText(), t(0, 1114));
        QVERIFY(ui(*form).CheckWeitereFilterAktiv->isVisibleTo(form.get()));
        ui(*form).btnOK->click();
        // Names from the dialog keep their case and are searched as parts of the field, joined by
        // the dialog's And.
        QVERIFY(form->SQL.contains(
            QStringLiteral(" And  (Personen Like \"%Ina%\" And  Personen Like \"%Tom%\")")));
        QCOMPARE(form->RecordCount, 3);
    }

    void toolsMenu_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<QStringList>("message");
        // A good start shows no message; each failure expects the two lines of its program.
        QTest::newRow("pruvex") << "mnuPruvex"
                                << "pruvex" << true << false << QStringList{};
        QTest::newRow("umtaxo") << "mnuUmtaxo"
                                << "umtaxo" << true << false << QStringList{};
        QTest::newRow("pruvex missing")
            << "mnuPruvex"
            << "pruvex" << false << false << QStringList{"2167", "2168"};
        QTest::newRow("umtaxo missing")
            << "mnuUmtaxo"
            << "umtaxo" << false << false << QStringList{"2169", "2170"};
        // Only the name without an ending counts, so a file with the Windows ending is as good as
        // none.
        QTest::newRow("Windows name only")
            << "mnuPruvex"
            << "pruvex.exe" << true << false << QStringList{"2167", "2168"};
        // The slash at the end makes the test create a folder, which must not be taken for a
        // program.
        QTest::newRow("a folder of that name")
            << "mnuUmtaxo"
            << "umtaxo/" << true << false << QStringList{"2169", "2170"};
        // The file is there, yet the start itself reports failure; the message is the same as for
        // a missing file.
        QTest::newRow("start fails") << "mnuPruvex"
                                     << "pruvex" << true << true << QStringList{"2167", "2168"};
    }
    void toolsMenu() {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(bool, present);
        QFETCH(bool, startFails);
        QFETCH(QStringList, message);
        const QString folder = searchAlbum(3000);
        if (present) {
            if (file.endsWith('/')) {
                QVERIFY(QDir().mkpath(folder + "/" + file));
            } else {
                QFile f(folder + "/" + file);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 3000);
        QStringList started;
        // Takes the place of the real start: it notes the program and succeeds only when the
        // working folder is the current one. A wrong working folder would thus show as an
        // unexpected message.
        form->anbindung.programStarter = [&](const QString& program, const QString& workingFolder) {
            started << program;
            return !startFails && workingFolder == QDir::currentPath();
        };
        if (!message.isEmpty())
            dialogs.answer(Answer::Ok);
        form->findChild<QAction*>(entry)->trigger();
        if (message.isEmpty()) {
            QCOMPARE(started, QStringList{folder + "/" + file});
            QVERIFY(dialogs.shown().isEmpty());
        } else {
            // A missing program is found out before any start, so the list stays empty there; it
            // holds the path when the start was tried and failed.
            QCOMPARE(started, startFails ? QStringList{folder + "/" + file} : QStringList{});
            QCOMPARE(dialogs.texts(), QStringList{t(3000, message[0].toInt()) + "\r\n" +
                                                  t(3000, message[1].toInt())});
        }
        QVERIFY(!dialogs.ended());
    }

    void toolsMenuStartsTheProgram() {
        const QString folder = searchAlbum();
        // The script creates this file, so its existence proves that the program really ran.
        const QString marker = folder + "/started";
        QFile script(folder + "/pruvex");
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script finds the folder through its own path, whatever working folder it is given.
        script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        // Closing writes the content out before the script is started.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        ui(*form).mnuPruvex->trigger();
        // The program runs beside the test, so the file may appear a while after the trigger
        // returns.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void languageMenu_data() {
        QTest::addColumn<QString>("second"); // state of $vadud.mdb
        QTest::addColumn<bool>("lesemodus");
        QTest::addColumn<QString>("messagePath"); // empty: the dialog shows
        // The language change needs both the album and, where there is one, the second file
        // writable. The message names the file that stands in the way; with a read-only album that
        // is the album itself, whatever the second file is like.
        QTest::newRow("no second file") << "missing" << false << "";
        QTest::newRow("writable second file") << "writable" << false << "";
        QTest::newRow("write-protected second file") << "protected" << false << "/$vadud.mdb";
        QTest::newRow("second file held by another program") << "held" << false << "/$vadud.mdb";
        QTest::newRow("read-only album") << "writable" << true << "/vadud.mdb";
        QTest::newRow("read-only album, no second file") << "missing" << true << "/vadud.mdb";
    }
    void languageMenu() {
        QFETCH(QString, second);
        QFETCH(bool, lesemodus);
        QFETCH(QString, messagePath);
        const QString folder = searchAlbum();
        const QString secondFile = folder + "/$vadud.mdb";
        // A real database, because the form tests the second file by opening it.
        if (second != QLatin1String("missing"))
            albumdb::createAlbumDatabase(secondFile, 0);
        if (second == QLatin1String("protected"))
            QFile::setPermissions(secondFile,
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        OtherProcess other;
        // Locks between connections of one process would not show what a foreign program does, so
        // a second process holds the file. 0 means that it got the lock.
        if (second == QLatin1String("held"))
            QCOMPARE(other.hold(secondFile, QStringLiteral("exclusive")), 0L);
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        // Set after the load and by hand, so the mode alone is tested while the file stays
        // writable.
        album::vadud().Lesemodus = lesemodus;
        int shown = 0;
        // Counts the calls instead of opening the language dialog.
        form->anbindung.languageDialog = [&] { ++shown; };
        if (!messagePath.isEmpty())
            dialogs.answer(Answer::Ok);
        ui(*form).mnuSprache->trigger();
        if (messagePath.isEmpty()) {
            QCOMPARE(shown, 1);
            QVERIFY(dialogs.shown().isEmpty());
            // The test opening is closed again: the conversion can take the file.
            if (second == QLatin1String("writable"))
                QVERIFY(jet::Database::open(secondFile, {true, false})->isExclusive());
        } else {
            QCOMPARE(shown, 0);
            // The path comes first, the reason on the next line.
            QCOMPARE(dialogs.texts(), QStringList{folder + messagePath + "\r\n" + t(0, 2210)});
        }
    }

    void help_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("file");
        // Each language has a help folder of its own.
        QTest::newRow("German") << 0 << "/Help/Deutsch/vadud.HLP";
        QTest::newRow("English") << 3000 << "/Help/English/vadud.HLP";
    }
    void help() {
        QFETCH(int, sprache);
        QFETCH(QString, file);
        // The album folder contains no help file, so the command has to answer with the path it
        // looked for.
        const QString folder = searchAlbum(sprache);
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, sprache);
        dialogs.answer(Answer::Ok);
        ui(*form).mnuHilfe->trigger();
        QCOMPARE(dialogs.texts(), QStringList{t(sprache, 2227) + "\r\n" + folder + file});
        QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::Ok);
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Information);
    }

    void waysOut() {
        const QString folder = searchAlbum();
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        QStringList steps;
        // Both handlers write into one list, which shows their order as well as whether they ran.
        form->anbindung.secondaryWindowsUnload = [&] { steps << "secondary"; };
        form->anbindung.unloadHandler = [&] { steps << "exit"; };
        form->show();
        ui(*form).btnTürZu->click();
        // The door button closes the secondary windows before it leaves.
        QCOMPARE(steps, QStringList({"secondary", "exit"}));
        steps.clear();
        ui(*form).mnuBeenden->trigger();
        // The menu entry goes straight to the exit handler, without the step before.
        QCOMPARE(steps, QStringList{"exit"});
    }
};

int main(int argc, char** argv) {
    // The test program also serves as the second process that holds a file. It has to decide this
    // before a QApplication exists; a negative result means an ordinary test run.
    const int other = runOtherProcess();
    if (other >= 0)
        return other;
    QApplication app(argc, argv);
    CommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commands.moc"
