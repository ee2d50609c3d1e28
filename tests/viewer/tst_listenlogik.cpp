// The list window's logic that needs no window: the row check and the
// protected columns.

#include "catalogue/textkatalog.h"
#include "settings/module1.h"
#include "viewer/dbgridformpruefung.h"

#include <QDate>
#include <QHash>
#include <QTest>

using GridTexts = QHash<int, QString>;     // position -> text in the grid
using StoredValues = QHash<int, QVariant>; // position -> stored value
using viewer::GeschützteSpalte;
using viewer::Zeilenprüfung;

// Checks two decisions of the list window as plain function calls: whether a row's text is
// acceptable, and which protected column was changed. The row check takes a column position and
// the text and returns a verdict. The column check gets two callbacks, one for the grid's text and
// one for the stored value, which hash maps answer here by position. The last test reads field
// names and the message under another language setting, which all tests in the process share.
class ListenlogikTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowCheck_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Zeilenprüfung>("result");
        const auto marker = Zeilenprüfung::MerkerFalsch;
        const auto year = Zeilenprüfung::JahrFalsch;
        const auto good = Zeilenprüfung::Gut;
        QTest::newRow("marker 0") << 0 << "0" << good;
        QTest::newRow("marker 1") << 0 << "1" << good;
        QTest::newRow("marker -1") << 0 << "-1" << good;
        QTest::newRow("marker 2") << 0 << "2" << marker;
        // Words for true do not pass, only the number forms 0, 1 and -1.
        QTest::newRow("marker ja") << 0 << "ja" << marker;
        QTest::newRow("marker True") << 0 << "True" << marker;
        // The marker is judged as typed: a conversion that trims would read this as 1 and let it
        // through.
        QTest::newRow("marker with a blank") << 0 << " 1" << marker;
        QTest::newRow("marker empty") << 0 << "" << marker;
        // A year needs four characters that read as a number: 204 and 20044 fail by length, 20a4
        // by its letter, while -204 passes because the sign counts as a character.
        QTest::newRow("year 2004") << 1 << "2004" << good;
        QTest::newRow("year 204") << 1 << "204" << year;
        QTest::newRow("year 20a4") << 1 << "20a4" << year;
        QTest::newRow("year 20044") << 1 << "20044" << year;
        QTest::newRow("year empty") << 1 << "" << year;
        QTest::newRow("year that reads as a number") << 1 << "-204" << good;
        QTest::newRow("other column anything") << 2 << "ja" << good;
        QTest::newRow("user-defined column anything") << 13 << "" << good;
    }
    void rowCheck() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(Zeilenprüfung, result);
        QCOMPARE(viewer::prüfeZeile(column, text), result);
    }

    void protectedColumns_data() {
        QTest::addColumn<GridTexts>("grid");
        QTest::addColumn<StoredValues>("stored");
        QTest::addColumn<int>("first"); // position, -1 for none
        // Stored values keep their field types, text, date and 64-bit number, while the grid has
        // only text, so the comparison has to bridge the two.
        const QHash<int, QVariant> stored = {{6, QStringLiteral("+:\\2004\\a.jpg")},
                                             {9, QStringLiteral("a.jpg")},
                                             {10, QDate(2004, 3, 5)},
                                             {11, 800LL},
                                             {12, 600LL}};
        const QHash<int, QString> same = {
            {6, "+:\\2004\\a.jpg"}, {9, "a.jpg"}, {10, "2004-03-05"}, {11, "800"}, {12, "600"}};
        QTest::newRow("unchanged") << same << stored << -1;
        // Each case starts from a fresh copy of the unchanged row, so an edit from one case cannot
        // decide the next.
        QHash<int, QString> g = same;
        g[11] = " 800 ";
        g[12] = "600  ";
        g[10] = " 2004-03-05";
        QTest::newRow("blanks around a number or date do not count") << g << stored << -1;
        g = same;
        g[9] = "a.jpg ";
        QTest::newRow("a blank in a name counts") << g << stored << 9;
        g = same;
        g[6] = "+:\\2004\\A.jpg";
        QTest::newRow("letter case counts") << g << stored << 6;
        g = same;
        // Positions 12 and 10 both differ; 10 is expected because it is checked earlier.
        g[12] = "601";
        g[10] = "2004-03-06";
        QTest::newRow("the first in the order of checking") << g << stored << 10;
        g = same;
        g[11] = "1";
        // The text "1" would differ from 800, but with Null stored there is nothing to compare
        // with, so the result is -1.
        QHash<int, QVariant> nullWidth = stored;
        nullWidth[11] = QVariant();
        QTest::newRow("a stored Null never differs") << g << nullWidth << -1;
    }
    void protectedColumns() {
        QFETCH(GridTexts, grid);
        QFETCH(StoredValues, stored);
        QFETCH(int, first);
        // Collects the field names in the order they are requested.
        QStringList asked;
        const GeschützteSpalte* found =
            viewer::ersteGeänderteSpalte([&](int position) { return grid.value(position); },
                                         [&](const GeschützteSpalte& spalte) {
                                             asked << viewer::feldName(spalte);
                                             return stored.value(spalte.position);
                                         });
        // A null result means that no protected column differs, which the table writes as -1.
        QCOMPARE(found ? found->position : -1, first);
        // Fields are read by their names in the album's language.
        QCOMPARE(asked.first(), QStringLiteral("Dateiname"));
    }

    void protectedColumnNamesAndMessagesFollowTheLanguage() {
        const int sprache = settings::module1().Sprache;
        settings::module1().Sprache = Textkatalog::EnglishOffset;
        QStringList names;
        for (const GeschützteSpalte& spalte : viewer::geschützteSpalten())
            names << viewer::feldName(spalte);
        const QString message = viewer::schutzMeldung(viewer::geschützteSpalten()[3]);
        // Restored before the comparisons, because a failing QCOMPARE leaves the function at once
        // and would leave English set for later tests.
        settings::module1().Sprache = sprache;
        QCOMPARE(names, QStringList(
                            {"filename", "FilenameShort", "FileDate", "WidthPixel", "HightPixel"}));
        QCOMPARE(message, QStringLiteral("changing this field is not allowed\r\nUse pruvex "
                                         "(Check1), if you want to compute the field WidthPixel "
                                         "again."));
    }
};

// No window is created, so a core application without a display is enough.
QTEST_GUILESS_MAIN(ListenlogikTest)
#include "tst_listenlogik.moc"
