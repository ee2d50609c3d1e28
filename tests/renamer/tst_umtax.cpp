// The rename program's main window: its start-up with the album's checks,
// the grid over the whole album, the sort by a column header, the search in
// the stored names, the double-click and the help.

#include "umtaxfixture.h"

#include "catalogue/textkatalog.h"
#include "files/filerecord.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "nonalbumfiles.h"
#include "otherprocess.h"
#include "renamer/umtax.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace umtaxfixture;

// The tests drive the real main window over albums built in temporary folders. Boxes are answered
// from a queue filled beforehand, so the scripted dialogs have to exist before the window loads,
// and the number of boxes shown is checked as strictly as their text. Form_Load opens the album,
// settles a rename that was cut off, checks the first record and fills the grid; its result says
// whether the program goes on. After that the tests click, type or call handlers, and compare the
// grid with the record set behind it, since the two must stay on the same row.
Q_DECLARE_METATYPE(nonalbumfiles::Kind)
using platform::Answer;

namespace {

// The language is an offset added to the number of the text: t(1603) is the German row 1603,
// t(1603, 3000) the English row 4603.
QString t(int id, int sprache = 0) {
    return Textkatalog::row(id + sprache);
}

// The line breaks stand between the texts only; what follows the last line differs from box to box
// and is added by the caller.
QString crlfLines(const QList<int>& ids) {
    QStringList lines;
    for (int id : ids)
        lines << t(id);
    return lines.join("\r\n");
}

} // namespace

// Every test and every data row starts from an album of its own, so changes made to the records,
// columns or permissions of one cannot reach another.
class UmtaxTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;

    // Only names a folder and does not create it. The test of a missing album and those that write
    // a file of their own depend on that and call mkpath themselves.
    QString newFolder() { return dir.filePath(QString::number(++serial)); }

    // With an empty record the album has one more row, which sorts to the top, so the rows of the
    // known pictures all move down by one.
    QString renameAlbum(bool withEmptyRecord = false) {
        const QString folder = newFolder();
        makeRenameAlbum(folder, withEmptyRecord);
        return folder;
    }

    static platform::DataGrid* grid(const renamer::Umtax& w) {
        return kind<platform::DataGrid>(w, "DBGrid1");
    }

    // Reads what the grid displays, not the record set, so a grid that was not refreshed after a
    // sort or a repair is noticed.
    static QStringList column(const renamer::Umtax& w, int c) {
        QStringList texts;
        const QAbstractItemModel* model = grid(w)->view()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, c).data().toString();
        return texts;
    }

    // Asks the record set and not the grid. Tests compare this with the grid's current row to see
    // that both moved together. It works for German albums only, because of the column's name.
    static QString currentName(const renamer::Umtax& w) {
        return w.daten().Recordset()->value("Dateiname").toString();
    }

    // The position is taken relative to the header's viewport, so it follows a scrolled grid. The
    // clicked column must be in view and the window shown, or the click lands on no section.
    static void clickHeader(const renamer::Umtax& w, int c) {
        QHeaderView* header = grid(w)->view()->horizontalHeader();
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    // Makes the row current through the selection model, as a click on a cell would, and leaves it
    // to the grid to carry the record set along.
    static void moveTo(const renamer::Umtax& w, int row) {
        QTableView* view = grid(w)->view();
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 2),
                                                QItemSelectionModel::ClearAndSelect);
    }

    // The window gets a fixed size before loading, so that the columns in view do not depend on a
    // default size. Null means that the start was refused; callers must check it before use. Tests
    // that expect a refusal call Form_Load themselves.
    std::unique_ptr<renamer::Umtax> loaded(const QString& folder, int sprache = 0) {
        auto w = newWindow(folder, sprache);
        w->resize(1000, 600);
        if (!w->Form_Load())
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void init() { jet::setFailureInjector({}); }

    // A good album: no box, every record in start order, the captions, the
    // standard widths noted.
    void startsOverTheWholeAlbum() {
        const QString folder = renameAlbum();
        // Adds a fourteenth column beside the thirteen standard ones, to see which width a column
        // defined by the user gets.
        execute(folder, "ALTER TABLE Vadud ADD COLUMN Anlass TEXT(50)");
        ScriptedDialogs dialogs;
        auto w = loaded(folder);
        QVERIFY(w);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!dialogs.ended());

        QCOMPARE(w->windowTitle(), QStringLiteral("Umtaxo"));
        QCOMPARE(kind<QLabel>(*w, "Label1")->text(), t(1601));
        QCOMPARE(kind<QLabel>(*w, "Label1")->toolTip(), t(1602));
        QCOMPARE(kind<QLabel>(*w, "Label3")->text(), t(1603));
        QCOMPARE(kind<QPushButton>(*w, "btnWeitersuchen")->text(), t(1604));
        QCOMPARE(kind<QPushButton>(*w, "btnHilfe")->text(), t(1039));
        QCOMPARE(kind<QLabel>(*w, "lblÜberschrift")->text(), folder + "/vadud.mdb");
        QCOMPARE(w->album().programFolder, folder);
        QCOMPARE(w->daten().RecordSource,
                 QStringLiteral("Select * From Vadud ORDER BY Jahr,Dateiname ASC"));

        QCOMPARE(grid(*w)->columnCount(), 14);
        // Sorted by year first and by name within the year, which is why the video of 2003 stands
        // before the pictures.
        QCOMPARE(column(*w, 6), QStringList({"+:\\2003\\c.avi", "+:\\2004\\a.jpg",
                                             "+:\\2004\\b.jpg", "+:\\2005\\d'x.jpg"}));
        QCOMPARE(grid(*w)->currentRow(), 0);
        QCOMPARE(currentName(*w), QStringLiteral("+:\\2003\\c.avi"));
        QVERIFY(!grid(*w)->AllowUpdate());

        // Widths in twips for the thirteen standard columns, in the order of the table.
        const QList<int> standard = {600, 500,  2000, 1000, 1000, 3000, 3000,
                                     500, 1000, 1000, 500,  500,  500};
        const double perPixel = platform::twipsPerPixelX();
        // A column can only be a whole number of pixels wide, so the expected width is rounded
        // there and back. At 15 twips to the pixel, 500 twips are 33.3 pixels, shown as 33 and
        // read back as 495.
        const auto shown = [&](double twips) { return std::lround(twips / perPixel) * perPixel; };
        for (int c = 0; c < 13; ++c)
            QCOMPARE(grid(*w)->columnWidth(c), shown(standard[c]));
        // A user-defined column: an eighth of the screen's width.
        const long screenTwips =
            std::lround(QGuiApplication::primaryScreen()->geometry().width() * perPixel);
        // The eighth is cut to whole twips before it is rounded to pixels. A screen of 1920 pixels
        // at 15 twips gives 28800 / 8 = 3600 twips, or 240 pixels.
        QCOMPARE(grid(*w)->columnWidth(13), shown(double(screenTwips / 8)));
        QCOMPARE(w->gemerkteSpaltenbreiten().size(), 14);
        // Noted is the width after the rounding to pixels, as text in whole twips, and not the
        // 2000 that was asked for.
        QCOMPARE(w->gemerkteSpaltenbreiten()[2], QString::number(std::lround(shown(2000))));
    }

    // The language number decides more than the captions: the English album has its own table and
    // column names, so the query of the start and its sort order have to change with it.
    void englishAlbum() {
        const QString folder = newFolder();
        startupfixture::makeGoodAlbum(folder, 3000);
        ScriptedDialogs dialogs;
        auto w = loaded(folder, 3000);
        QVERIFY(w);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(w->daten().RecordSource,
                 QStringLiteral("Select * From EVadud ORDER BY year,filename ASC"));
        QCOMPARE(kind<QLabel>(*w, "Label3")->text(), t(1603, 3000));
        QCOMPARE(grid(*w)->columnCaption(6), QStringLiteral("filename"));
        QCOMPARE(w->daten().Recordset()->value("filename").toString(),
                 QStringLiteral("+:\\2004\\a.jpg"));
    }

    // The album cannot be opened: one box titled "Das Programm wird
    // beendet." and the end.
    void albumThatCannotBeOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("held by another program") << "held";
        QTest::newRow("write-protected") << "protected";
        QTest::newRow("no database") << "garbage";
    }
    // Each kind spoils the album in another way before the start, and each must end in exactly one
    // box. An album held by another program and a write-protected one get the same text, while a
    // missing file and one that is no database have their own.
    void albumThatCannotBeOpened() {
        QFETCH(QString, kind);
        const QString folder = newFolder();
        const QString album = folder + "/vadud.mdb";
        OtherProcess other;
        if (kind == "missing") {
            QDir().mkpath(folder);
        } else if (kind == "garbage") {
            QDir().mkpath(folder);
            QFile f(album);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else {
            startupfixture::makeGoodAlbum(folder, 0);
            // The lock has to come from another process, as it would from a second program; a
            // result of 0 means that it was obtained.
            if (kind == "held")
                QCOMPARE(other.hold(album, "exclusive"), 0L);
            else
                QVERIFY(QFile::setPermissions(album, QFile::ReadOwner | QFile::ReadGroup |
                                                         QFile::ReadOther));
        }

        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        auto w = newWindow(folder);
        QVERIFY(!w->Form_Load());
        QVERIFY(dialogs.ended());
        QCOMPARE(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        QCOMPARE(box.title, t(2139));
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        if (kind == "missing") {
            QCOMPARE(box.text, t(2145) + " " + album + "\r\n" + t(2413) + "\r\n");
        } else if (kind == "garbage") {
            // The error's wording is taken from the box itself, so the check fixes the number 3343
            // and the layout around it but not the engine's text.
            QCOMPARE(box.text, t(2414) + " " + album + "\r\nErrornumber=3343\r\nErrortext=" +
                                   box.text.section("Errortext=", 1));
            QVERIFY(box.text.endsWith("\r\n"));
        } else {
            QCOMPARE(box.text,
                     album + "\r\n" + crlfLines({2132, 2133, 2134, 2135, 2136, 2137}) + "\r\n\r\n");
        }
        if (kind == "protected")
            QFile::setPermissions(album, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A file that is no album ends the start with its error and is left as
    // it was to the last byte.
    void aFileThatIsNoAlbumIsLeftAsItIs_data() { nonalbumfiles::addRows(); }
    // The file's state is taken before the start and compared after the window is gone, so that a
    // write made while closing would be noticed too.
    void aFileThatIsNoAlbumIsLeftAsItIs() {
        QFETCH(nonalbumfiles::Kind, kind);
        const QString folder = newFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString album = folder + "/vadud.mdb";
        QVERIFY(nonalbumfiles::write(album, kind));
        const nonalbumfiles::State before = nonalbumfiles::stateOf(album);
        {
            // The inner block destroys the window and the dialogs before the file is looked at
            // again.
            ScriptedDialogs dialogs;
            dialogs.answer(Answer::Ok);
            auto w = newWindow(folder);
            QVERIFY(!w->Form_Load());
            QVERIFY(dialogs.ended());
            QCOMPARE(dialogs.shown().size(), 1);
            QVERIFY2(dialogs.texts().first().contains("Errornumber="),
                     qPrintable(dialogs.texts().first()));
        }
        QVERIFY(nonalbumfiles::stateOf(album) == before);
        // The album's file must be alone in its folder. Hidden files are listed as well, so that a
        // lock or helper file left behind by the failed start would show.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"vadud.mdb"});
    }

    // The first record in start order: its stored name must begin with
    // "+:\" and its file must exist, or the user is asked (No ends).
    void firstRecordChecks_data() {
        // The list of questions gives their order as well as their number. A missing mark leads to
        // the first question, and only a Yes there lets the start go on to look for the file, so
        // No to the first is never followed by the second.
        QTest::addColumn<QString>("firstName"); // "-": an empty album
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QList<int>>("questions"); // 8: the name question, 9: the file question
        QTest::addColumn<bool>("ends");
        using A = QList<Answer>;
        using Q = QList<int>;
        QTest::newRow("good") << "+:\\2004\\a.jpg" << true << A{} << Q{} << false;
        QTest::newRow("no mark, No")
            << "C:\\Bilder\\a.jpg" << false << A{Answer::No} << Q{8} << true;
        QTest::newRow("no mark, Yes, then its file missing, No")
            << "C:\\Bilder\\a.jpg" << false << A{Answer::Yes, Answer::No} << Q{8, 9} << true;
        QTest::newRow("no mark, Yes, Yes")
            << "C:\\Bilder\\a.jpg" << false << A{Answer::Yes, Answer::Yes} << Q{8, 9} << false;
        QTest::newRow("file missing, No")
            << "+:\\2004\\a.jpg" << false << A{Answer::No} << Q{9} << true;
        QTest::newRow("file missing, Yes")
            << "+:\\2004\\a.jpg" << false << A{Answer::Yes} << Q{9} << false;
        QTest::newRow("empty album, Yes: no file to look for")
            << "-" << false << A{Answer::Yes} << Q{8} << false;
        QTest::newRow("empty album, No") << "-" << false << A{Answer::No} << Q{8} << true;
    }
    // Answers and questions are matched by position. A start that ends must return false and also
    // report the end to the dialogs; one that goes on must have reached the grid and noted its
    // widths.
    void firstRecordChecks() {
        QFETCH(QString, firstName);
        QFETCH(bool, fileExists);
        QFETCH(QList<Answer>, answers);
        QFETCH(QList<int>, questions);
        QFETCH(bool, ends);
        const QString folder = newFolder();
        startupfixture::makeAlbum(folder, 0);
        if (firstName != "-") {
            // The year 2004 puts this record ahead of the one of 2005 in start order. Its name is
            // replaced afterwards, because the helper builds an ordinary one.
            Record first = record(2004, "a.jpg");
            first.Dateiname = firstName;
            // A later record in good order: only the first one counts.
            startupfixture::addRecords(folder, 0, {first, record(2005, "z.jpg")});
            if (fileExists)
                writePicture(folder, firstName, 40, 30);
        }
        ScriptedDialogs dialogs;
        for (Answer a : answers)
            dialogs.answer(a);
        auto w = newWindow(folder);
        QCOMPARE(w->Form_Load(), !ends);
        QCOMPARE(dialogs.ended(), ends);
        QCOMPARE(dialogs.shown().size(), questions.size());
        for (int i = 0; i < questions.size(); ++i) {
            const auto& box = dialogs.shown()[i];
            QCOMPARE(box.buttons, platform::Buttons::YesNo);
            // The second button, No, is the default, so a hasty Enter ends the start instead of
            // going on with a doubtful album.
            QCOMPARE(box.defaultButton, 2);
            QCOMPARE(box.title, QString());
            const QString end = "\r\n\r\n" + t(2159);
            if (questions[i] == 8) {
                QCOMPARE(box.text, crlfLines({2154, 2155, 2156, 2157, 2158}) + end);
            } else {
                // The path as it would be looked for, drive names taken as
                // they stand.
                QString path = firstName;
                // The mark stands for the album's folder: +:\2004\a.jpg becomes 2004/a.jpg below
                // it. C:\Bilder\a.jpg has no mark, so only its backslashes change and the box
                // names C:/Bilder/a.jpg.
                path.replace("+:\\", folder + "/").replace('\\', '/');
                QCOMPARE(box.text, t(2160) + "\r\n" + t(2161) + "\r\n" + path + t(2162) + "\r\n" +
                                       t(2163) + "\r\n" + t(2164) + end);
            }
        }
        if (!ends)
            QCOMPARE(w->gemerkteSpaltenbreiten().size(), 13);
    }

    // A rename cut off between the file's move and the record's save leaves
    // its note; the next start finds it and sets file and record right as
    // the user chooses.
    void theNextStartFindsARenameCutOff_data() {
        // Only the state in which the file has moved and its record has not leads to a question.
        // If the record already has the new name, or the note points out of the album, the start
        // has to carry on without a box.
        QTest::addColumn<QString>("state"); // "half": file moved, record not; "done"; "outside"
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QString>("fileAt"); // stored name of the file afterwards
        QTest::addColumn<QString>("record"); // the record afterwards
        using A = QList<Answer>;
        QTest::newRow("half, Yes: the record gets the new name")
            << "half" << A{Answer::Yes} << "+:\\2005\\b.jpg"
            << "+:\\2005\\b.jpg|b.jpg";
        QTest::newRow("half, No: the file gets its old name back")
            << "half" << A{Answer::No} << "+:\\2004\\a.jpg"
            << "+:\\2004\\a.jpg|a.jpg";
        QTest::newRow("the record was saved: nothing to ask") << "done" << A{} << "+:\\2005\\b.jpg"
                                                              << "+:\\2005\\b.jpg|b.jpg";
        QTest::newRow("a note naming a place outside: ignored")
            << "outside" << A{} << "+:\\2005\\b.jpg"
            << "+:\\2004\\a.jpg|a.jpg";
    }
    void theNextStartFindsARenameCutOff() {
        QFETCH(QString, state);
        QFETCH(QList<Answer>, answers);
        QFETCH(QString, fileAt);
        QFETCH(QString, record);
        const QString folder = renameAlbum();
        const QString alt = "+:\\2004\\a.jpg";
        // Only the note names the outside place. The file itself goes to 2005\b.jpg in every row,
        // so a start that ignores the note must leave it there, with the record still naming
        // a.jpg.
        const QString neu = state == "outside" ? "+:\\..\\b.jpg" : "+:\\2005\\b.jpg";
        QVERIFY(QFile::rename(pathOf(folder, alt), pathOf(folder, "+:\\2005\\b.jpg")));
        if (state == "done")
            execute(folder, "UPDATE Vadud SET Dateiname = '+:\\2005\\b.jpg', DateinameKurz = "
                            "'b.jpg' WHERE Dateiname = '+:\\2004\\a.jpg'");
        // The name is written out here, which ties the test to the place where the start looks for
        // its note.
        const QString note = folder + "/umtaxo.offen";
        QVERIFY(platform::files::writeMoveNote(
            note, {pathOf(folder, alt), pathOf(folder, neu), QStringList{alt, neu}}));

        ScriptedDialogs dialogs;
        for (Answer a : answers)
            dialogs.answer(a);
        auto w = loaded(folder);
        QVERIFY(w);
        // This also proves that the checks of the first record asked nothing, since the repair
        // would otherwise be followed by further boxes.
        QCOMPARE(dialogs.shown().size(), answers.size());
        if (!answers.isEmpty()) {
            const auto& box = dialogs.shown().first();
            QCOMPARE(box.text, t(2433) + "\r\n" + t(1606) + " " + alt + "\r\n" + t(1607) + " " +
                                   neu + "\r\n\r\n" + t(2434));
            QCOMPARE(box.buttons, platform::Buttons::YesNo);
        }
        // The note goes in every state, even when it was ignored, so the following start has
        // nothing left to ask.
        QVERIFY(!QFile::exists(note));
        QVERIFY(QFile::exists(pathOf(folder, fileAt)));
        // The record of a.jpg is the album's first.
        QCOMPARE(
            sqlite(folder, "SELECT Dateiname, DateinameKurz FROM Vadud ORDER BY rowid LIMIT 1"),
            QStringList{record});
        // The grid shows the album as it is now.
        QVERIFY(column(*w, 6).contains(record.section('|', 0, 0)));
    }

    // Every click sorts the whole album by the clicked column alone, the
    // direction alternating with every click; widths and the columns in view
    // stay.
    void headerClicksAlternateAndKeepWidths() {
        const QString folder = renameAlbum();
        ScriptedDialogs dialogs;
        auto w = loaded(folder);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A width that is not the standard one, so that a sort which laid the columns out anew
        // would be noticed.
        grid(*w)->setColumnWidth(9, 2400);
        const double width9 = grid(*w)->columnWidth(9);
        // Scrolls two columns to the right. Filling the grid again could jump back to the first
        // column, which the comparison after the click would show.
        grid(*w)->Scroll(2, 0);
        const int left = grid(*w)->LeftCol();
        QVERIFY(left > 0);
        // Leaves the first row, so that the return to row 0 after the sort is a real move.
        moveTo(*w, 2);

        clickHeader(*w, 6);
        // The album starts in ascending order, so the first click sorts descending, even on a
        // column that was part of the start order.
        QCOMPARE(w->daten().RecordSource,
                 QStringLiteral("Select * From Vadud  ORDER BY [Dateiname] DESC;"));
        QCOMPARE(column(*w, 6).first(), QStringLiteral("+:\\2005\\d'x.jpg"));
        QCOMPARE(grid(*w)->currentRow(), 0);
        QCOMPARE(currentName(*w), QStringLiteral("+:\\2005\\d'x.jpg"));
        QCOMPARE(grid(*w)->columnWidth(9), width9);
        QCOMPARE(grid(*w)->LeftCol(), left);

        clickHeader(*w, 6);
        QVERIFY(w->daten().RecordSource.endsWith(" ORDER BY [Dateiname];"));
        QCOMPARE(column(*w, 6).first(), QStringLiteral("+:\\2003\\c.avi"));
        // The direction belongs to the window and not to the column: after descending and
        // ascending on column 6, the third click is descending again although column 1 was never
        // clicked.
        clickHeader(*w, 1); // another column after an ascending sort: descending
        QVERIFY(w->daten().RecordSource.endsWith(" ORDER BY [Jahr] DESC;"));
        QCOMPARE(column(*w, 1).first(), QStringLiteral("2005"));
        QCOMPARE(grid(*w)->columnWidth(9), width9);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A column whose name would close the bracket early is refused by the
    // engine's quoting; the order stays.
    void aColumnNameWithABracketCannotBreakTheSort() {
        const QString folder = renameAlbum();
        // Put between brackets as it stands, this name would read as [x] DESC, [Jahr], two sort
        // columns in place of one. The column is added by sqlite, past the engine.
        QCOMPARE(sqlite(folder, "ALTER TABLE Vadud ADD COLUMN \"x] DESC, [Jahr\" TEXT"),
                 QStringList());
        ScriptedDialogs dialogs;
        auto w = loaded(folder);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(grid(*w)->columnCaption(13), QStringLiteral("x] DESC, [Jahr"));
        const QString before = w->daten().RecordSource;
        dialogs.answer(Answer::Ok);
        // Called directly, so the column's header does not have to be scrolled into view for a
        // click.
        w->DBGrid1_HeadClick(13);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.shown().first().text.startsWith("Errornumber=3125\r\nErrortext="));
        // After the refusal the old query must still be in place, and the grid must still show its
        // rows in the old order.
        QCOMPARE(w->daten().RecordSource, before);
        QCOMPARE(column(*w, 6).first(), QStringLiteral("+:\\2003\\c.avi"));
    }

    // The search starts after the current record and goes towards the end;
    // no match: the message, then the first record.
    void searchStepsThroughTheStoredNames() {
        const QString folder = renameAlbum();
        ScriptedDialogs dialogs;
        auto w = loaded(folder);
        QVERIFY(w);
        kind<QLineEdit>(*w, "txtSuchen")->setText("JPG"); // the engine's comparison ignores case
        // The first row, the video, is current and does not match, so the three clicks have to
        // stop at rows 1, 2 and 3 in turn.
        for (const char* expected : {"+:\\2004\\a.jpg", "+:\\2004\\b.jpg", "+:\\2005\\d'x.jpg"}) {
            kind<QPushButton>(*w, "btnWeitersuchen")->click();
            QCOMPARE(currentName(*w), QString::fromUtf8(expected));
            QCOMPARE(grid(*w)->currentRow(), int(w->daten().Recordset()->AbsolutePosition()));
        }
        QVERIFY(dialogs.shown().isEmpty());
        dialogs.answer(Answer::Ok);
        // From the last row nothing follows. The search does not go round to the earlier matches
        // by itself but reports the miss and then goes to the first record, from where another
        // click would find a.jpg again.
        kind<QPushButton>(*w, "btnWeitersuchen")->click();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().text, t(2411));
        QCOMPARE(dialogs.shown().first().title, t(2412));
        QCOMPARE(grid(*w)->currentRow(), 0);
        QCOMPARE(currentName(*w), QStringLiteral("+:\\2003\\c.avi"));
    }

    // The current row is never looked at, so c.avi is not found from row 0 although it stands
    // there. An empty text becomes the pattern ** and matches the next row, which is a step by
    // one; from row 3 there is no next row. In 200?\b the question mark stands for the 4 of 2004.
    void searchCases_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");     // current row before
        QTest::addColumn<int>("expected"); // current row after, -1: not found
        QTest::newRow("only the current first record has it") << "c.avi" << 0 << -1;
        QTest::newRow("an apostrophe") << "d'x" << 0 << 3;
        QTest::newRow("a wildcard keeps its meaning") << "200?\\b" << 0 << 2;
        QTest::newRow("empty: one record on") << "" << 1 << 2;
        QTest::newRow("empty at the last record: not found") << "" << 3 << -1;
        QTest::newRow("a text that could end the literal") << "' Or ''='" << 0 << -1;
    }
    // A miss is expected as -1 and ends on the first row, so both the grid and the record set are
    // compared with 0 in that case.
    void searchCases() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, expected);
        const QString folder = renameAlbum();
        ScriptedDialogs dialogs;
        auto w = loaded(folder);
        QVERIFY(w);
        moveTo(*w, from);
        QCOMPARE(w->daten().Recordset()->AbsolutePosition(), long(from));
        if (expected < 0)
            dialogs.answer(Answer::Ok);
        kind<QLineEdit>(*w, "txtSuchen")->setText(text);
        // Enter in the text box searches as the button does.
        QTest::keyClick(kind<QLineEdit>(*w, "txtSuchen"), Qt::Key_Return);
        QCOMPARE(dialogs.shown().size(), expected < 0 ? 1 : 0);
        QCOMPARE(grid(*w)->currentRow(), qMax(0, expected));
        QCOMPARE(w->daten().Recordset()->AbsolutePosition(), long(qMax(0, expected)));
    }

    // The dialog itself is replaced by a function that writes down the clicked name. This shows
    // that the name is set before the dialog is called, and that a row without a name never gets
    // that far.
    void doubleClickOpensTheDialogForARowWithAName() {
        const QString folder = renameAlbum(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Yes); // the empty first record: go on
        auto w = loaded(folder);
        QVERIFY(w);
        QStringList opened;
        w->setAendernFormZeigen([&] { opened << w->GeklickterDateiName; });

        // The first row has no name: the message, no dialog.
        dialogs.answer(Answer::Ok);
        // The start's question was the first box; this message is the second.
        w->DBGrid1_DblClick();
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(dialogs.shown().last().text, t(2418));
        QVERIFY(opened.isEmpty());

        grid(*w)->setColumnWidth(4, 3333);
        // The empty record is row 0 and the video row 1, so a.jpg is row 2 here and not row 1 as
        // in the other tests.
        moveTo(*w, 2);
        // Sent as the grid's signal and not called as a method, so that the connection to the
        // window is tested too.
        Q_EMIT grid(*w)->DblClick();
        QCOMPARE(opened, QStringList{"+:\\2004\\a.jpg"});
        // The widths were noted first, for the dialog to put back.
        QCOMPARE(w->gemerkteSpaltenbreiten().value(4),
                 QString::number(std::lround(grid(*w)->columnWidth(4))));
    }

    void help_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("file");
        QTest::newRow("German") << 0 << "/Help/Deutsch/umtaxo.HLP";
        QTest::newRow("English") << 3000 << "/Help/English/umtaxo.HLP";
    }
    // The help button and F1 both end in a box that names the help file, the button with the full
    // path below the album's folder and its language, F1 with the bare name. Two answers are
    // therefore queued before the first click.
    void help() {
        QFETCH(int, sprache);
        QFETCH(QString, file);
        const QString folder = newFolder();
        startupfixture::makeGoodAlbum(folder, sprache);
        ScriptedDialogs dialogs;
        auto w = loaded(folder, sprache);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        kind<QPushButton>(*w, "btnHilfe")->click();
        // F1 anywhere in the window: the bare file name.
        kind<QLineEdit>(*w, "txtSuchen")->setFocus();
        // The key goes to the text box that has the focus, so the window has to catch it before
        // the control does.
        QTest::keyClick(kind<QLineEdit>(*w, "txtSuchen"), Qt::Key_F1);
        QCOMPARE(dialogs.texts(), QStringList({t(2227, sprache) + "\r\n" + folder + file,
                                               t(2227, sprache) + "\r\numtaxo.HLP"}));
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Information);
        // Other keys reach the controls.
        QTest::keyClick(kind<QLineEdit>(*w, "txtSuchen"), Qt::Key_A);
        // Exactly one letter: the A reached the text box, and F1 before it left nothing there.
        QCOMPARE(kind<QLineEdit>(*w, "txtSuchen")->text(), QStringLiteral("a"));
    }
};

// The program can also be run as the other process of the tests. A result of 0 or more is then its
// exit code, and it must leave before a QApplication is created or a test is run.
int main(int argc, char** argv) {
    const int other = runOtherProcess();
    if (other >= 0)
        return other;
    QApplication app(argc, argv);
    UmtaxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_umtax.moc"
