// The list window over a result set: its columns and editing rules, the
// marker button, the checks of edited rows, the keys and mouse events it
// hands to the viewer, its caption and its close box.

#include "queryui.h"
#include "viewerfixture.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "grid/datagrid.h"
#include "grid/datagriddatacontrol.h"
#include "grid/datagridmodel.h"
#include "jet/database.h"
#include "openwith/dateinameoeffnen.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/dbgridformstate.h"
#include "viewer/ergebnisliste.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace viewerfixture;
using platform::Answer;

// Records what the window hands to the viewer.
struct ViewerProbe {
    // Key code and shift state as they arrive, noted before onKey runs and before the key is
    // cleared.
    QList<std::pair<int, int>> keys;
    int bildAnzeigen = 0;
    int hilfebox = 0;
    int hilfebxVerbergen = 0;
    QList<int> consume; // key codes the dispatcher consumes
    // Called inside the dispatcher, which lets a test do what the viewer would do for a key, such
    // as moving the result set.
    std::function<void(int)> onKey;

    // The hooks hold a pointer to this probe, so it must stay in place while the form can call
    // them. Assigning a fresh probe over it only resets the fields; hooks handed out before still
    // point to the same object.
    viewer::DbGridForm::Viewer hooks() {
        return {[this](int& key, int& shift) {
                    keys << std::pair{key, shift};
                    if (onKey)
                        onKey(key);
                    // A key is passed by reference, and setting it to 0 tells the window that
                    // nothing is left for the grid or the editor to do.
                    if (consume.contains(key))
                        key = 0;
                },
                [this] { ++bildAnzeigen; }, [this] { ++hilfebox; }, [this] { ++hilfebxVerbergen; }};
    }
};

// Claims success for each path without starting anything, so a test sees only which files got as
// far as being opened.
class NoOpener final : public openwith::DateiÖffner {
public:
    QStringList opened;
    bool oeffnen(const QString& pfad) override {
        opened << pfad;
        return true;
    }
};

// Each test calls start() for a new album, query and form, and cleanup() takes them down again.
// Most checks compare two views of the same data: what the grid shows, and what values() and
// fileColumn() read for the album folder.
class DbGridFormTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Numbers the album folders within the shared temporary directory, so that no test or data row
    // meets the changes of an earlier one.
    int serial = 0;
    QString folder;
    std::unique_ptr<album::Query> query;
    std::unique_ptr<QWidget> viewerWindow; // the list window's parent when set
    // Refers to the query and may be a child of viewerWindow, so it must go before both. Declared
    // last of the three, it is also destroyed first when the test object goes.
    std::unique_ptr<viewer::DbGridForm> form;
    ViewerProbe probe;

    // A run over the standard album with the search's statement bound; the
    // window lies over viewerWindow (when set) in window mode and gives it
    // the keyboard back.
    void start(const QString& commandLine = {}, bool lesemodus = false) {
        folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder);
        // One width for each of the fifteen grid columns, all equal, so that a later change to
        // another width is easy to tell.
        for (int c = 0; c < 15; ++c)
            execute(folder, QStringLiteral("INSERT INTO SpaltenBreite VALUES (1500)"));
        resetRun(folder, 0, commandLine, lesemodus);
        // The list window's module state is shared by all forms in the process; without this a
        // file name or double-click flag from the previous test would still be there.
        viewer::listenfensterModul() = {};
        query = std::make_unique<album::Query>();
        openConnection(*query, folder, lesemodus);
        form = std::make_unique<viewer::DbGridForm>(*query, viewerWindow.get());
        probe = {};
        form->setViewer(probe.hooks());
        query->SQL = kSuche;
        form->bindeErgebnismenge(kSuche);
        // Set by hand, as no search is run here. It matches the four rows of the statement and is
        // the number the caption test expects.
        query->RecordCount = 4;
    }

    platform::DataGrid* grid() const { return form->DBGridNeu; }
    QTableView* view() const { return grid()->view(); }
    QModelIndex cell(int row, int column) const { return view()->model()->index(row, column); }

    void moveTo(int row, int column) {
        // Changing the current index is how a user leaves a cell or a row, so this also sets off
        // the checks and the writing of an edited row. A test that expects a refusal must look
        // afterwards at which row is current.
        view()->selectionModel()->setCurrentIndex(cell(row, column),
                                                  QItemSelectionModel::ClearAndSelect);
    }

    // Types text into a cell as the user does: the editor opens with the
    // cell's text selected, and each key reaches it.
    QLineEdit* typeInto(int row, int column, const QString& text) {
        moveTo(row, column);
        // Closed editors go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view()->edit(cell(row, column));
        // Found by type only. An editor that is closed but not yet deleted would be found just as
        // well, which is why deferred deletions are carried out before the new one is opened. Null
        // means that no editor came up for the cell.
        auto* editor = view()->viewport()->findChild<QLineEdit*>();
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

    // Reads the column for the album folder, not from the grid. The order by year and name makes
    // the list index equal to the grid row, so at(3) is c.JPG. The record without a year drops
    // out, because a comparison with Null is not true.
    QVariantList fileColumn(const QString& column) {
        return values(folder, QStringLiteral("SELECT [%1] FROM Vadud WHERE Jahr >= 0 ORDER BY "
                                             "Jahr, Dateiname")
                                  .arg(column));
    }

private Q_SLOTS:
    // The form goes first: if viewerWindow went before it, the parent would delete its child and
    // the unique_ptr would then delete it a second time. The query goes last because the form was
    // built on it.
    void cleanup() {
        form.reset();
        viewerWindow.reset();
        query.reset();
        // Some tests set a default locale, which holds for the whole process and would change the
        // date texts of later tests.
        QLocale::setDefault(QLocale::c());
    }

    void controlsAndCaptions() {
        start();
        // The names are looked up as UTF-8 because one of them contains an umlaut.
        for (const char* name : {"btnSpaltenbreitenSpeichern", "btnMerkerspalteEinschalten",
                                 "btnÖffneAnwendung", "Picture1", "DBGridNeu", "Timer1"})
            QVERIFY2(form->findChild<QObject*>(QString::fromUtf8(name)), name);
        QVERIFY(form->findChild<platform::AdoDataControl*>(QStringLiteral("Adodc1")));
        QCOMPARE(form->btnSpaltenbreitenSpeichern->text(), settings::text(3003));
        QCOMPARE(form->btnMerkerspalteEinschalten->text(), settings::text(3004));
        QCOMPARE(form->btnSpaltenbreitenSpeichern->toolTip(), settings::text(2505));
        QCOMPARE(form->btnMerkerspalteEinschalten->toolTip(), settings::text(2504));
        QCOMPARE(form->btnÖffneAnwendung->toolTip(), settings::text(2503));
        QVERIFY(form->windowFlags() & Qt::Tool);
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!grid()->AllowRowSizing());
        // The grid sits below the buttons.
        QVERIFY(grid()->mapTo(form.get(), QPoint(0, 0)).y() >=
                form->btnÖffneAnwendung->geometry().bottom());
    }

    void columnsInTableOrderAndRowsInTheStatementsOrder() {
        // Set before the form is built, because the date texts checked below follow the default
        // locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        start();
        QCOMPARE(grid()->columnCount(), 13 + 2);
        QStringList captions;
        for (int c = 0; c < grid()->columnCount(); ++c)
            captions << grid()->columnCaption(c);
        // The other tests address columns by their place in this list: 0 is the marker, 1 the
        // year, 3 the place, 6 the file name, 10 the date and 11 and 12 the picture size.
        QCOMPARE(captions, QStringList({"Merker", "Jahr", "Situation", "Ort", "Land", "Personen",
                                        "Dateiname", "SWF", "Kommentar", "DateinameKurz", "DDatum",
                                        "BreitePixel", "HoehePixel", "Anlass", "Mit Blank"}));
        QCOMPARE(view()->model()->rowCount(), 4);
        QStringList names;
        for (int r = 0; r < 4; ++r)
            names << cell(r, 6).data().toString();
        QCOMPARE(names, QStringList({"+:\\2003\\a.avi", "+:\\2004\\a.jpg", "+:\\2004\\b.jpg",
                                     "+:\\2005\\c.JPG"}));
        // Values as text: a marker as -1/0, a date in the short date form (in
        // ISO form when edited, so that the engine reads it back alike), a
        // memo on one line, a Null empty.
        QCOMPARE(cell(3, 0).data().toString(), QStringLiteral("-1"));
        QCOMPARE(cell(0, 0).data().toString(), QStringLiteral("0"));
        QCOMPARE(cell(0, 10).data().toString(), QStringLiteral("05.03.2004"));
        QCOMPARE(cell(0, 10).data(Qt::EditRole).toString(), QStringLiteral("2004-03-05"));
        QVERIFY(!cell(0, 8).data().toString().contains(QLatin1Char('\n')));
        QCOMPARE(cell(1, 11).data().toString(), QString());
        QCOMPARE(cell(2, 13).data().toString(), QStringLiteral("Reise"));
        // The data control carries the result set and its statement; the
        // first record is current.
        QCOMPARE(form->Adodc1->Recordset(), form->rsDataGrid.get());
        QCOMPARE(form->Adodc1->RecordSource(), kSuche);
        QCOMPARE(form->rsDataGrid->AbsolutePosition(), 0L);
        QCOMPARE(grid()->currentRow(), 0);
    }

    void lockedColumns_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("lesemodus");
        QTest::addColumn<QList<int>>("editable");
        QList<int> all;
        for (int c = 0; c < 15; ++c)
            all << c;
        QTest::newRow("without /WRITE only the marker") << QString() << false << QList<int>{0};
        QTest::newRow("/WRITE every column") << QStringLiteral("/WRITE") << false << all;
        // The command line must be /WRITE as a whole. With anything after it, the rules are those
        // of a run without it.
        QTest::newRow("/WRITE with more is not /WRITE")
            << QStringLiteral("/WRITE /X") << false << QList<int>{0};
        QTest::newRow("read-only album nothing") << QString() << true << QList<int>{};
        QTest::newRow("read-only album with /WRITE nothing")
            << QStringLiteral("/WRITE") << true << QList<int>{};
    }
    void lockedColumns() {
        QFETCH(QString, commandLine);
        QFETCH(bool, lesemodus);
        QFETCH(QList<int>, editable);
        start(commandLine, lesemodus);
        // The first pass checks the grid as bound. The header click at its end rebuilds the grid,
        // and the second pass must find the same editable columns.
        for (int pass = 0; pass < 2; ++pass) {
            QList<int> seen;
            for (int c = 0; c < grid()->columnCount(); ++c) {
                if (cell(0, c).flags() & Qt::ItemIsEditable)
                    seen << c;
            }
            QCOMPARE(seen, editable);
            QCOMPARE(grid()->AllowUpdate(), !lesemodus);
            // A grid rebuilt by a header click keeps the rules.
            Q_EMIT grid()->HeadClick(3);
        }
    }

    void markerButtonClearsThenSetsEveryRecordOfTheAlbum() {
        start();
        // Leaves the first row so that position 0 after the click shows a real return to the first
        // record and not just a cursor that never moved.
        moveTo(2, 0);
        QCOMPARE(form->rsDataGrid->AbsolutePosition(), 2L);
        ScriptedDialogs dialogs;
        QVERIFY(!form->NaechsterMerkerWert());

        // The button writes the value held in NaechsterMerkerWert and then turns it over. Starting
        // from false, the three clicks therefore clear, set and clear again.
        form->btnMerkerspalteEinschalten->click();
        QCOMPARE(values(folder, "SELECT Merker FROM Vadud"), QVariantList(5, 0LL));
        QVERIFY(form->NaechsterMerkerWert());
        // The grid shows the new markers; the first record is current.
        QCOMPARE(cell(3, 0).data().toString(), QStringLiteral("0"));
        QCOMPARE(form->rsDataGrid->AbsolutePosition(), 0L);
        QCOMPARE(grid()->currentRow(), 0);
        QCOMPARE(form->Adodc1->RecordSource(), kSuche);

        form->btnMerkerspalteEinschalten->click();
        // Every row in the file, also the one outside the result.
        QCOMPARE(values(folder, "SELECT Merker FROM Vadud"), QVariantList(5, -1LL));
        QCOMPARE(cell(0, 0).data().toString(), QStringLiteral("-1"));
        QVERIFY(!form->NaechsterMerkerWert());

        form->btnMerkerspalteEinschalten->click();
        QCOMPARE(values(folder, "SELECT Merker FROM Vadud"), QVariantList(5, 0LL));
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The list's marker statement without the window: the bytes it has
    // always had, in the album's language, over every record of the album.
    void theMarkerStatementOfEitherLanguage_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("wert");
        QTest::addColumn<QString>("anweisung"); // empty: in the album's English names
        QTest::newRow("German, set") << 0 << true << "UPDATE Vadud SET Vadud.Merker = True;";
        QTest::newRow("German, clear") << 0 << false << "UPDATE Vadud SET Vadud.Merker = False;";
        QTest::newRow("English, set") << 3000 << true << QString();
        QTest::newRow("English, clear") << 3000 << false << QString();
    }
    void theMarkerStatementOfEitherLanguage() {
        QFETCH(int, sprache);
        QFETCH(bool, wert);
        QFETCH(QString, anweisung);
        const albumdb::AlbumNames namen(sprache);
        if (anweisung.isEmpty()) {
            // Makes sure that the English names really differ; otherwise the English rows would
            // only repeat the German ones.
            QVERIFY(namen.table() != QStringLiteral("Vadud"));
            anweisung = QStringLiteral("UPDATE %1 SET %1.%2 = %3;")
                            .arg(namen.table(), namen.marker(),
                                 wert ? QStringLiteral("True") : QStringLiteral("False"));
        }
        QCOMPARE(viewer::Ergebnisliste::merkerAnweisung(namen, wert), anweisung);

        folder = dir.filePath(QString::number(++serial));
        makeStandardAlbum(folder, sprache);
        resetRun(folder, sprache);
        query = std::make_unique<album::Query>();
        openConnection(*query, folder);
        const QString alle = QStringLiteral("SELECT %1 FROM %2").arg(namen.marker(), namen.table());
        // The opposite value is written first, so that the second statement has to change each of
        // the five records. A marker that happened to have the wanted value from the start would
        // prove nothing.
        viewer::Ergebnisliste(query->adoCn).alleMerkerSetzen(namen, !wert);
        viewer::Ergebnisliste(query->adoCn).alleMerkerSetzen(namen, wert);
        QCOMPARE(values(folder, alle), QVariantList(5, wert ? -1LL : 0LL));
    }

    void markerButtonInAReadOnlyAlbumChangesNothingAndKeepsTheResult() {
        start({}, true);
        moveTo(1, 0);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->btnMerkerspalteEinschalten->click();
        QCOMPARE(dialogs.texts().size(), 1);
        // Only the beginning is compared; the carriage return after 3027 makes sure the number
        // ends there.
        QVERIFY(dialogs.texts()[0].startsWith(QStringLiteral("Fehler Nr.: 3027\r")));
        // The markers are as the standard album has them, with only the last row set, so the
        // refused statement changed no part of the table.
        QCOMPARE(fileColumn("Merker"), QVariantList({0LL, 0LL, 0LL, -1LL}));
        QCOMPARE(values(folder, "SELECT Merker FROM Vadud WHERE Jahr Is Null"), QVariantList{0LL});
        QVERIFY(form->rsDataGrid && form->rsDataGrid->isOpen());
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(cell(3, 0).data().toString(), QStringLiteral("-1"));
        // The next value stays false: the button turns it over only when the write has gone
        // through, so another click would try to clear again.
        QVERIFY(!form->NaechsterMerkerWert());
    }

    void markerCellTakesOnlyZeroOneOrMinusOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("2") << "2";
        QTest::newRow("ja") << "ja";
        QTest::newRow("True") << "True";
        QTest::newRow("empty") << "";
    }
    void markerCellTakesOnlyZeroOneOrMinusOne() {
        QFETCH(QString, typed);
        start();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        // Typing nothing would not change the cell, and an unchanged cell is not checked. For the
        // empty case an x is therefore typed and then deleted.
        QLineEdit* editor = typeInto(3, 0, typed.isEmpty() ? QStringLiteral("x") : typed);
        QVERIFY(editor);
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        moveTo(0, 3);
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2001)});
        // The row stays in editing with "0" in the marker cell.
        QCOMPARE(grid()->currentRow(), 3);
        QVERIFY(grid()->model()->isEditing());
        QCOMPARE(grid()->columnText(0), QStringLiteral("0"));
        // The "0" stands only in the cell so far. The file keeps -1 until the row is left a second
        // time, now with a value that passes the check.
        QCOMPARE(fileColumn("Merker").at(3), QVariant(-1LL));
        // Leaving again writes false.
        moveTo(0, 3);
        QCOMPARE(grid()->currentRow(), 0);
        QVERIFY(!grid()->model()->isEditing());
        QCOMPARE(fileColumn("Merker").at(3), QVariant(0LL));
        QCOMPARE(dialogs.texts().size(), 1);
    }

    void markerCellWritesTheTypedValue_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qlonglong>("stored");
        // Both 1 and -1 mean true and are stored as -1, the engine's own value for it, so the cell
        // shows -1 even after a typed 1.
        QTest::newRow("1") << "1" << -1LL;
        QTest::newRow("-1") << "-1" << -1LL;
        QTest::newRow("0") << "0" << 0LL;
    }
    void markerCellWritesTheTypedValue() {
        QFETCH(QString, typed);
        QFETCH(qlonglong, stored);
        start();
        // The record first gets the opposite of the expected value: -1 where 0 is to be stored,
        // otherwise 0. Only a real write can then give the right result.
        execute(folder, QStringLiteral("UPDATE Vadud SET Merker = %1 WHERE Ort = 'Rom'")
                            .arg(stored == 0 ? -1 : 0));
        // The update went past the form, so the result is bound again to show the new starting
        // value.
        form->bindeErgebnismenge(kSuche);
        QVERIFY(typeInto(2, 0, typed));
        moveTo(1, 0);
        QCOMPARE(fileColumn("Merker").at(2), QVariant(stored));
        QCOMPARE(cell(2, 0).data().toString(), QString::number(stored));
    }

    void yearCheckUnderWrite_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Four characters are not enough; each must be a digit. The neighbouring rows have three
        // and five digits.
        QTest::newRow("204") << "204" << true;
        QTest::newRow("20a4") << "20a4" << true;
        QTest::newRow("20044") << "20044" << true;
        QTest::newRow("2004") << "2004" << false;
        QTest::newRow("1999") << "1999" << false;
    }
    void yearCheckUnderWrite() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        start(QStringLiteral("/WRITE"));
        ScriptedDialogs dialogs;
        if (refused)
            dialogs.answer(Answer::Ok);
        QVERIFY(typeInto(3, 1, typed));
        moveTo(0, 1);
        if (refused) {
            QCOMPARE(dialogs.texts(), QStringList{settings::text(2127)});
            QCOMPARE(grid()->currentRow(), 3);
            // The refused year is still in the open row, and the file keeps 2005.
            QCOMPARE(fileColumn("Jahr").at(3), QVariant(2005LL));
        } else {
            QVERIFY(dialogs.texts().isEmpty());
            QCOMPARE(grid()->currentRow(), 0);
            // Looked up by file name and not by row, because a new year can change the order: with
            // 1999 the record would come first, not fourth.
            QCOMPARE(values(folder, "SELECT Jahr FROM Vadud WHERE Dateiname = '+:\\2005\\c.JPG'"),
                     QVariantList{typed.toLongLong()});
        }
    }

    void onlyTheCurrentCellIsChecked() {
        start(QStringLiteral("/WRITE"));
        ScriptedDialogs dialogs;
        // A wrong year typed while the cursor then moved on in the row is
        // written unchecked; the engine refuses "20a4" for a number, which
        // drops the row's change without a message.
        QVERIFY(typeInto(3, 1, QStringLiteral("1999")));
        // Editing the next column makes the year cell no longer the current one when the row is
        // left, so its check is passed over.
        QVERIFY(typeInto(3, 2, QStringLiteral("Fest")));
        moveTo(0, 2);
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(values(folder, "SELECT Jahr FROM Vadud WHERE Situation = 'Fest'"),
                 QVariantList{1999LL});

        QVERIFY(typeInto(1, 1, QStringLiteral("20a4")));
        QVERIFY(typeInto(1, 3, QStringLiteral("Ulm")));
        moveTo(2, 3);
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(!grid()->model()->isEditing());
        QCOMPARE(cell(1, 1).data().toString(), QStringLiteral("2004"));
        QCOMPARE(cell(1, 3).data().toString(), QStringLiteral("Bonn"));
        // The row is written as a whole or not at all: the refused year also takes the valid new
        // place with it, and Bonn stays.
        QCOMPARE(values(folder, "SELECT Ort FROM Vadud WHERE Dateiname = '+:\\2004\\a.jpg'"),
                 QVariantList{QStringLiteral("Bonn")});
    }

    // Under /WRITE these cells do open an editor, so the protection lies in undoing the change.
    // Each row names the second line of the message; both file name columns share number 2003.
    void protectedColumnsArePutBack_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Dateiname") << 6 << 2003 << "+:\\2004\\b.jpg";
        QTest::newRow("DateinameKurz") << 9 << 2003 << "b.jpg";
        QTest::newRow("DDatum") << 10 << 2004 << "2004-03-05";
        QTest::newRow("BreitePixel") << 11 << 2005 << "800";
        QTest::newRow("HoehePixel") << 12 << 2006 << "600";
    }
    void protectedColumnsArePutBack() {
        QFETCH(int, column);
        QFETCH(int, message);
        QFETCH(QString, stored);
        start(QStringLiteral("/WRITE"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        // A single key is enough, since the cell's text is selected and the 9 replaces all of it.
        // Unlike the year check, this one does not wait until the row is left.
        QLineEdit* editor = typeInto(2, column, QStringLiteral("9"));
        QVERIFY(editor);
        // One keystroke is undone at once, in the cell and in its editor.
        QCOMPARE(dialogs.texts(),
                 QStringList{settings::text(2002) + "\r\n" + settings::text(message)});
        QCOMPARE(grid()->columnText(column), stored);
        QCOMPARE(editor->text(), stored);
        // The row must not count as edited any more, or leaving it would write a change that was
        // already taken back.
        QVERIFY(!grid()->model()->isEditing());
        moveTo(0, 0);
        // Only as many characters as the expected text has are compared, so a date that carries a
        // time after the day still matches 2004-03-05.
        QCOMPARE(values(folder, QStringLiteral("SELECT [%1] FROM Vadud WHERE Ort = 'Rom'")
                                    .arg(grid()->columnCaption(column)))
                     .at(0)
                     .toString()
                     .left(stored.size()),
                 stored);
    }

    void protectionSkipsANullAndKeepsOtherEdits() {
        start(QStringLiteral("/WRITE"));
        ScriptedDialogs dialogs;
        // Row 1 has no BreitePixel: typing into it is no change of a stored
        // value, and the row is written.
        QVERIFY(typeInto(1, 11, QStringLiteral("640")));
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(typeInto(1, 2, QStringLiteral("Fest")));
        // Both edits wait in the open row and are written together when it is left.
        moveTo(0, 2);
        QCOMPARE(values(folder, "SELECT BreitePixel FROM Vadud WHERE Ort = 'Bonn'"),
                 QVariantList{640LL});
        QCOMPARE(values(folder, "SELECT Situation FROM Vadud WHERE Ort = 'Bonn'"),
                 QVariantList{QStringLiteral("Fest")});
    }

    void escapeGivesTheCellItsTextBack() {
        start();
        QLineEdit* editor = typeInto(1, 0, QStringLiteral("1"));
        QVERIFY(editor);
        QVERIFY(grid()->model()->isEditing());
        // The marker was the row's only change, so with its text restored the row is no longer in
        // editing and nothing is left to write.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!grid()->model()->isEditing());
        QCOMPARE(cell(1, 0).data().toString(), QStringLiteral("0"));
    }

    void rowChangeTakesTheStoredNameForTheOpenButton() {
        start();
        // The stored name and the button's caption follow the current row. The extension appears
        // as it is spelled in the record, avi here and JPG in capitals for the last row.
        moveTo(0, 4);
        QCOMPARE(viewer::listenfensterModul().ZeilenDateiname, QStringLiteral("+:\\2003\\a.avi"));
        QCOMPARE(form->btnÖffneAnwendung->text(),
                 settings::text(3111) + QStringLiteral("avi") + settings::text(3110));
        moveTo(3, 4);
        QCOMPARE(form->rsDataGrid->AbsolutePosition(), 3L);
        QCOMPARE(viewer::listenfensterModul().ZeilenDateiname, QStringLiteral("+:\\2005\\c.JPG"));
        QCOMPARE(form->btnÖffneAnwendung->text(),
                 settings::text(3111) + QStringLiteral("JPG") + settings::text(3110));
        // The button opens the row last entered.
        QDir(folder).mkpath(QStringLiteral("2005"));
        // The file has to exist with a picture's content, because the button checks it before
        // handing it to the opener.
        QFile picture(QDir(folder).filePath(QStringLiteral("2005/c.JPG")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("\xff\xd8\xff\xe0");
        picture.close();
        NoOpener opener;
        form->setDateiÖffner(&opener);
        form->btnÖffneAnwendung->click();
        QCOMPARE(opener.opened, QStringList{QDir(folder).filePath(QStringLiteral("2005/c.JPG"))});
        QCOMPARE(album::vadud().AufgeloesterDateiname, opener.opened.value(0));
    }

    void openButtonReportsAFileThatCannotBeOpened() {
        start();
        moveTo(1, 0);
        NoOpener opener;
        form->setDateiÖffner(&opener);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->btnÖffneAnwendung->click(); // the file does not exist
        QVERIFY(opener.opened.isEmpty());
        const QString path = QDir(folder).filePath(QStringLiteral("2004/a.jpg"));
        // The message is built from the resolved path, not from the stored name with its "+:"
        // mark, and the shared resolved name is set although nothing was opened.
        QCOMPARE(dialogs.texts(), QStringList{openwith::öffnenFehlerMeldung(path)});
        QCOMPARE(album::vadud().AufgeloesterDateiname, path);
    }

    void keysGoToTheViewerFirst() {
        start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // F3 moves the result set in the viewer; the grid follows.
        probe.consume = {114};
        // 114 is the Windows code of F3. The probe moves the result set from record 0 to 1 and
        // consumes the key; the grid must then stand on row 1.
        probe.onKey = [this](int key) {
            if (key == 114)
                form->rsDataGrid->MoveNext();
        };
        QTest::keyClick(view(), Qt::Key_F3);
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{114, 0}}));
        QCOMPARE(grid()->currentRow(), 1);
        // A key the viewer leaves alone reaches the grid, once.
        probe.keys.clear();
        QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
        // Shift arrives as a key press of its own, code 16, ahead of the arrow key with code 40.
        // The arrow is left alone by the probe and moves the grid by just one row, from 1 to 2.
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{16, 1}, {40, 1}}));
        QCOMPARE(grid()->currentRow(), 2);
        QCOMPARE(form->rsDataGrid->AbsolutePosition(), 2L);
        // Also a key typed into a cell editor goes to the viewer.
        probe.keys.clear();
        QLineEdit* editor = typeInto(2, 0, QStringLiteral("1"));
        QVERIFY(editor);
        // 49 is the code of the digit 1. It is listed once although the key was sent to the
        // editor, so passing it on to the viewer must not count it twice.
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{49, 0}}));
        // A consumed key does not reach the editor.
        probe.consume = {49};
        // Had the key got through, the editor would now read 11.
        QTest::keyClick(editor, Qt::Key_1);
        QCOMPARE(editor->text(), QStringLiteral("1"));
        // The next key, given to the grid while the editor is still open,
        // is a key of its own and goes to the viewer too.
        probe.keys.clear();
        QTest::keyClick(view(), Qt::Key_F3);
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{114, 0}}));
    }

    void doubleClickShowsTheRowInTheViewer() {
        start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Taken only after the window is shown, when the cells have their final places.
        const QRect rect = view()->visualRect(cell(2, 3));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
        // The click before it has already made the row current; the double click then hands over
        // to the viewer. The form hides itself, the help box is hidden and the picture shown, each
        // once, and no cell editor is left open.
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(form->rsDataGrid->AbsolutePosition(), 2L);
        QVERIFY(viewer::listenfensterModul().blnDBGridNeuDblClick);
        QVERIFY(!form->isVisible());
        QCOMPARE(probe.hilfebxVerbergen, 1);
        QCOMPARE(probe.bildAnzeigen, 1);
        QVERIFY(!grid()->model()->isEditing());
    }

    void rightButtonShowsTheKeyHelp() {
        start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint at = view()->visualRect(cell(1, 1)).center();
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        // The left button was pressed on the same cell first, so the count of 1 below comes from
        // the right button alone.
        QCOMPARE(probe.hilfebox, 0);
        QTest::mousePress(view()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(probe.hilfebox, 1);
    }

    void paintSetsTheCaptionAndAppliesTheWidths() {
        start();
        execute(folder, "UPDATE SpaltenBreite SET SpaltenBreite = 600");
        // The stored width is in twips, but a column has whole pixels, so the value is turned into
        // pixels and back. At 15 twips to the pixel, 600 gives 40 pixels and again 600.
        const double expected = platform::twipsToPixelsX(600) * platform::twipsPerPixelX();
        QVERIFY(grid()->columnWidth(0) != expected);
        // The caption is set at once, while the widths wait for Timer1. That is why the first
        // width is polled for, and why the timer must have stopped once it is applied.
        form->Form_Paint();
        QCOMPARE(form->windowTitle(), settings::text(1011) + "4" + settings::text(1010));
        QVERIFY(form->Timer1->isActive());
        QTRY_COMPARE(grid()->columnWidth(0), expected);
        QCOMPARE(grid()->columnWidth(14), expected);
        QVERIFY(!form->Timer1->isActive());
        // With this box checked the caption leaves out the number of records and the text before
        // it.
        ui(*query).CheckDifferenzen->setChecked(true);
        form->Form_Paint();
        QCOMPARE(form->windowTitle(), settings::text(1010));
    }

    void closeBoxOnlyHides() {
        start();
        // The query window is shown too, so that its disappearance below is an effect of closing
        // the list.
        query->show();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        moveTo(2, 0);
        // close() returns false because the window refuses the close event and only hides. The
        // form, its result set and its current record live on.
        QVERIFY(!form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(!query->isVisible());
        // Shown again: the same result set and record.
        form->zeigeVomViewer();
        QVERIFY(form->isVisible());
        QCOMPARE(grid()->currentRow(), 2);
    }

    void closingTheResultSetWritesAPendingRowAndLetsTheConnectionGo() {
        start();
        QVERIFY(typeInto(1, 0, QStringLiteral("1")));
        // The marker typed into row 1 has not been written yet, as the row was never left. It has
        // to be saved before the result set goes, and the grid is left without columns.
        form->ErgebnismengeSchließen();
        QVERIFY(!form->rsDataGrid);
        QVERIFY(!form->Adodc1->Recordset());
        QCOMPARE(grid()->columnCount(), 0);
        QCOMPARE(fileColumn("Merker").at(1), QVariant(-1LL));
        // Compacting needs the album to itself, so a result set still holding the connection would
        // make the next step fail.
        query->adoCn.close();
        // The album is free: it can be compacted.
        jet::compactDatabase(QDir(folder).filePath("vadud.mdb"),
                             QDir(folder).filePath("Newfotos.mdb"));
    }

    // The frame, title bar included, is placed: the window is on the screen
    // with a window manager too.
    void placeAndWidthSnapBack() {
        start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Checked before the window is shown: the constructor already puts it into the upper left
        // corner of the free screen area at full width.
        QCOMPARE(form->frameGeometry().topLeft(), screen.topLeft());
        QCOMPARE(form->frameGeometry().width(), screen.width());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Place and width are put back after a move from outside; only the new height is accepted.
        form->setGeometry(50, 60, 300, 500);
        QCOMPARE(form->frameGeometry().topLeft(), screen.topLeft());
        QCOMPARE(form->frameGeometry().width(), screen.width());
        QCOMPARE(form->height(), 500);
        // The grid follows the height.
        QCOMPARE(grid()->geometry().bottom() + 1,
                 500 - platform::twipsToPixelsY(950) + grid()->y());
        // Window mode: over the viewer with its width.
        QWidget viewer;
        viewer.setGeometry(40, 30, 500, 400);
        // Checked before the second form is built, because that form's place is compared right
        // after its constructor.
        ui(*query).CheckBorderstyle->setChecked(true);
        // The local variable named viewer does not get in the way of the namespace: before "::"
        // only namespaces, types and templates are looked up.
        viewer::DbGridForm overViewer(*query, &viewer);
        QCOMPARE(overViewer.frameGeometry().topLeft(), viewer.frameGeometry().topLeft());
        QCOMPARE(overViewer.frameGeometry().width(), viewer.frameGeometry().width());
        overViewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overViewer));
        overViewer.setGeometry(0, 0, 200, 300);
        QCOMPARE(overViewer.frameGeometry().topLeft(), viewer.frameGeometry().topLeft());
        QCOMPARE(overViewer.frameGeometry().width(), viewer.frameGeometry().width());
        QCOMPARE(overViewer.height(), 300);
    }

    // F5 shows the window with the keyboard, as showing a window does on
    // Windows; its keys still go to the viewer's dispatcher first, and Esc,
    // after the dispatcher, hides it and gives the keyboard back.
    void f5GivesItTheKeyboardAndEscGivesItBack() {
        // Must exist before start(), which passes it to the form as its parent.
        viewerWindow = std::make_unique<QWidget>();
        viewerWindow->setGeometry(40, 30, 500, 400);
        viewerWindow->show();
        viewerWindow->activateWindow();
        // The window system activates a window some time after the request, so the active window
        // is waited for here and below.
        QTRY_COMPARE(QApplication::activeWindow(), viewerWindow.get());
        start();
        form->zeigeVomViewer();
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QVERIFY(QApplication::focusWidget());
        QVERIFY(grid()->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        // The window is in front now, but the key still has to pass through the dispatcher, where
        // the probe notes it.
        QCOMPARE(probe.keys.last(), std::pair(int(platform::Key::F3), 0));
        QVERIFY(form->isVisible());

        // In a cell being typed into, Esc undoes the typing and the window
        // stays.
        QLineEdit* editor = typeInto(1, 0, QStringLiteral("1"));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QCOMPARE(cell(1, 0).data().toString(), QStringLiteral("0"));

        probe.keys.clear();
        // The closed editor goes at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(view(), Qt::Key_Escape);
        // The dispatcher saw Escape and did not consume it, and only then did the window hide.
        // With the editor open, the same key went no further than the cell.
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{int(platform::Key::Escape), 0}}));
        QVERIFY(!form->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), viewerWindow.get());
        // F5 again: the window comes back with the keyboard.
        form->zeigeVomViewer();
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
    }

    // Dates in the short date form of the default locale (the system's, or
    // the album language's where the system has none), and the file date's
    // column of a new album wide enough to show a date whole.
    void datesInTheShortFormAndWholeByDefault_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "05.03.2004";
        QTest::newRow("US English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "3/5/2004";
    }
    void datesInTheShortFormAndWholeByDefault() {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        QLocale::setDefault(locale);
        start();
        // Two digits each for day and month make the text longer than the fixture's 5 March. In
        // the statement the date has the month first, whatever locale the row sets.
        execute(folder, QStringLiteral("UPDATE Vadud SET DDatum = #12/28/2004#"));
        // The fifteen equal widths from start() are removed, so that the standard widths of a new
        // album are the ones measured.
        execute(folder, QStringLiteral("DELETE * FROM SpaltenBreite"));
        albumdb::addStandardColumnWidths(albumfiles::albumFile(folder), 0);
        form->bindeErgebnismenge(kSuche);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->SetSpaltenBreite();
        // Turns the fixture date of the data row into the new one. Each replacement fits one
        // locale only: 3/5/2004 becomes 12/28/2004, and 05.03.2004 becomes 28.12.2004.
        QCOMPARE(cell(1, 10).data().toString(),
                 QString(shown).replace("3/5", "12/28").replace("05.03", "28.12"));
        // The widest date of the year fits whole in the stored width.
        const int needed = static_cast<QAbstractItemView*>(view())->sizeHintForColumn(10);
        QVERIFY(needed > 0);
        QVERIFY2(view()->horizontalHeader()->sectionSize(10) >= needed,
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(view()->horizontalHeader()->sectionSize(10))
                                .arg(needed)));
    }
};

QTEST_MAIN(DbGridFormTest)
#include "tst_dbgridform.moc"
