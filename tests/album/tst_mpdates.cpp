// The date picker: it opens on the caller's date, leaves only by a day
// click, and hands the clicked day back without a time.

#include "album/frmdatechoose.h"
#include "album/vadudstate.h"
#include "catalogue/textkatalog.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The cell of the shown month that displays the day.
QPoint dayCell(QCalendarWidget* calendar, int day) {
    // QCalendarWidget offers no accessor for its inner table, so it is looked up by the object
    // name Qt gives it.
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    const QAbstractItemModel* model = view->model();
    // Days before the 15th first show in the first rows, later ones in the
    // last rows; the month's own day is the one in the right half of the grid.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toString() != QString::number(day))
                continue;
            // Day 20 is accepted only from row 3 down. Day 4 is accepted only from rows 0 to 2, so
            // the 4 of the following month near the bottom is passed over.
            const bool earlyRow = row <= 2;
            if ((day < 15) == earlyRow)
                return view->visualRect(index).center();
        }
    }
    return {};
}

// Keys are sent to this table and mouse clicks to its viewport, because a scroll area takes mouse
// input there.
QTableView* grid(QCalendarWidget* calendar) {
    return calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

} // namespace

// The tests and the form share one field, GewaehltesDatum: a test writes the preset there before
// it builds the window and reads the choice from there after the click.
class DateChooseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test, also when a failed check has left it early. GewaehltesDatum is not
    // reset, so a test that depends on it sets its own.
    void cleanup() { settings::module1().Sprache = 0; }

    void opensOnThePreset_data() {
        QTest::addColumn<QDateTime>("preset");
        QTest::newRow("a day of an album") << QDateTime(QDate(2004, 3, 15), QTime(0, 0));
        QTest::newRow("with a time") << QDateTime(QDate(2004, 3, 15), QTime(17, 45, 12));
        // Read as two digits in a window of 1930 to 2029, this 1925 would become 2025 and the 2035
        // below 1935; the full year has to survive.
        QTest::newRow("before 1930") << QDateTime(QDate(1925, 7, 4), QTime(0, 0));
        QTest::newRow("after 2029") << QDateTime(QDate(2035, 11, 30), QTime(0, 0));
    }
    void opensOnThePreset() {
        QFETCH(QDateTime, preset);
        album::vadud().GewaehltesDatum = preset;
        album::frmDateChoose window;
        QCOMPARE(window.DateChoose->selectedDate(), preset.date());
        // The selected day and the page on view are separate in a QCalendarWidget, so both are
        // compared.
        QCOMPARE(window.DateChoose->yearShown(), preset.date().year());
        QCOMPARE(window.DateChoose->monthShown(), preset.date().month());
    }

    void caption() {
        // The language is an offset into the catalogue: 0 reads row 1035, 3000 reads row 4035.
        for (int sprache : {0, 3000}) {
            settings::module1().Sprache = sprache;
            album::frmDateChoose window;
            QCOMPARE(window.windowTitle(), Textkatalog::row(sprache + 1035));
            QCOMPARE(window.objectName(), QStringLiteral("frmDateChoose"));
            QCOMPARE(window.DateChoose->objectName(), QStringLiteral("DateChoose"));
            QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(window.windowFlags() & Qt::WindowSystemMenuHint));
        }
    }

    void leavesOnlyByADayClick() {
        album::vadud().GewaehltesDatum = QDateTime(QDate(2004, 3, 15), QTime(0, 0));
        album::frmDateChoose window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QVERIFY(window.isVisible());
        // A QDialog rejects itself on Escape by default, which would hide the window without a
        // choice.
        QTest::keyClick(grid(window.DateChoose), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        // The month arrows change the month and nothing else.
        auto* next =
            window.DateChoose->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
        QVERIFY(next);
        next->click();
        QCOMPARE(window.DateChoose->monthShown(), 4);
        QVERIFY(window.isVisible());
        QCOMPARE(album::vadud().GewaehltesDatum.date(), QDate(2004, 3, 15));
        // A click on a day of the shown month.
        QTest::mouseClick(grid(window.DateChoose)->viewport(), Qt::LeftButton, {},
                          dayCell(window.DateChoose, 20));
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The 20 belongs to the page on view, which the arrow moved from March to April, not to
        // the month of the preset.
        QCOMPARE(album::vadud().GewaehltesDatum, QDateTime(QDate(2004, 4, 20), QTime(0, 0)));
    }

    void presetDayComesBackWithoutItsTime() {
        // The day clicked below is already selected, so the selection does not change; the click
        // must still store the day, with 17:45 cut to 0:00.
        album::vadud().GewaehltesDatum = QDateTime(QDate(1925, 7, 4), QTime(17, 45));
        album::frmDateChoose window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(grid(window.DateChoose)->viewport(), Qt::LeftButton, {},
                          dayCell(window.DateChoose, 4));
        QCOMPARE(album::vadud().GewaehltesDatum, QDateTime(QDate(1925, 7, 4), QTime(0, 0)));
    }

    void callingProtocol() {
        album::vadud().GewaehltesDatum = QDateTime(QDate(2004, 3, 15), QTime(0, 0));
        QPoint at;
        bool modal = false;
        // Queued before zeigen() because that call blocks; the timer fires inside its modal loop,
        // where the window can be inspected and then ended by a key.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<album::frmDateChoose*>(QApplication::activeModalWidget());
            QVERIFY(window);
            modal = window->isModal();
            at = window->pos();
            // The keyboard's click: Enter on the selected day.
            window->DateChoose->setSelectedDate(QDate(2004, 3, 9));
            QTest::keyClick(grid(window->DateChoose), Qt::Key_Return);
        });
        album::frmDateChoose::zeigen();
        QVERIFY(modal);
        // A twip is 1/1440 inch, so 2000 of them are about 1.39 inches, or some 133 pixels at 96
        // dpi.
        QCOMPARE(at, QPoint(platform::twipsToPixelsX(2000), platform::twipsToPixelsY(2000)));
        QCOMPARE(album::vadud().GewaehltesDatum, QDateTime(QDate(2004, 3, 9), QTime(0, 0)));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DateChooseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpdates.moc"
