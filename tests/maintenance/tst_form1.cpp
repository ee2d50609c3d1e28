// The maintenance program's main window: its start-up over small albums with
// every question and its outcome, the read-only mode, the commands (write
// test, reset, help), the check buttons and column widths, and the exit that
// compacts the album once or leaves it byte for byte as it was.

#include "pruvexfixture.h"

#include "albumdb/albumcontext.h"
#include "albumdb/albumschema.h"
#include "columnwidths/spaltenbreiten.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/albumstart.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/pruefabfragen.h"
#include "maintenance/pruefrahmen.h"
#include "nonalbumfiles.h"
#include "nonroot.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

// Lets the kind travel through a QTest data column, where QFETCH reads it back out of a QVariant.
Q_DECLARE_METATYPE(nonalbumfiles::Kind)

using namespace pruvexfixture;
using platform::Answer;
using platform::Buttons;

namespace {

// Puts the line break between the texts and none after the last, so a caller adds whatever
// follows: two ids give text, CRLF, text.
QString lines(std::initializer_list<int> ids) {
    QStringList texts;
    for (int id : ids)
        texts << t(id);
    return texts.join(crlf);
}

// The questions of the start-up, written out.
QString ohneKürzelFrage() {
    // Two line breaks leave an empty line before the closing question. The tests compare the whole
    // text, so the breaks count as much as the words.
    return lines({2154, 2155, 2156, 2157, 2158}) + crlf + crlf + t(2159);
}
QString dateiFehltFrage(const QString& pfad) {
    // No break follows the path: text 2162 continues on the path's own line.
    return t(2160) + crlf + t(2161) + crlf + pfad + t(2162) + crlf + t(2163) + crlf + t(2164) +
           crlf + crlf + t(2159);
}
QString lesemodusFrage(const QString& album) {
    // Unlike the other two questions, this one ends with two line breaks of its own.
    return album + crlf + lines({2132, 2133, 2134, 2135, 2136, 2137}) + crlf + crlf + t(2138) +
           crlf + crlf;
}

bool chmodPath(const QString& path, mode_t mode) {
    // Returns false when the mode could not be set, so a test can stop before it relies on a
    // protection that is not there.
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The album's record count, read by another connection.
long zeilen(const QString& album, const QString& table) {
    jet::OpenOptions lesen;
    // Counting must not change the album, since a caller compares it before and after.
    lesen.readOnly = true;
    auto db = jet::Database::open(album, lesen);
    jet::Recordset rs(*db, QStringLiteral("SELECT * FROM ") + table);
    // An empty table has no last record to move to, so it is answered before MoveLast.
    if (rs.isEOF())
        return 0;
    rs.MoveLast();
    return rs.RecordCount();
}

// The states come in the order of the buttons, so two lists taken from the same buttons can be
// compared directly.
QList<bool> enabled(const QList<QPushButton*>& buttons) {
    QList<bool> states;
    for (const QPushButton* b : buttons)
        states << b->isEnabled();
    return states;
}

} // namespace

// Each test function, and each data row of one, works in a temporary folder of its own that init
// makes and cleanup removes. The settings module, the mouse pointer and the compaction hook belong
// to the process instead, so cleanup or the next run has to put them back.
class Form1Test : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->path(); }
    QString album() const { return folder() + QStringLiteral("/vadud.mdb"); }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // Runs after a failed check as well, so it must cope with a test that stopped halfway. The
    // order matters: permissions come back before the folder is removed.
    void cleanup() {
        // A hook may hold references to local variables of the test that set it, which are gone by
        // now.
        jet::setCompactionHook({});
        // The folder comes first: without write permission on it, its entries could not be deleted
        // when m_dir is reset.
        chmodPath(folder(), 0700);
        if (QFileInfo::exists(album()))
            chmodPath(album(), 0644);
        // A test that stopped under the hourglass would otherwise pass that pointer on to the next
        // one.
        platform::setMousePointer(platform::Pointer::Default);
        m_dir.reset();
    }

    // ---- Start-up ------------------------------------------------------------------

    void startUp_data() {
        QTest::addColumn<QString>("ini");      // "-": no vadud.ini
        QTest::addColumn<int>("albumSprache"); // -1: no album
        QTest::addColumn<QString>("first");    // the first record's stored name; "": none
        QTest::addColumn<bool>("fileThere");   // its file exists
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("boxes"); // the boxes shown, by kind, joined with "|"
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("sprache");

        // The good name starts with "+:\", which stands for the program folder: startUp expects
        // this one to be looked up at 2004/a.jpg inside it.
        const QString good = QStringLiteral("+:\\2004\\a.jpg");
        const QList<int> none;
        const int yes = int(Answer::Yes), no = int(Answer::No), ok = int(Answer::Ok);
        QTest::newRow("no vadud.ini: German")
            << "-" << 0 << good << true << none << "" << true << 0;
        // Language "1" in vadud.ini goes with album language 3000; both have to agree for the
        // table to be found.
        QTest::newRow("Language 1: English album EVadud")
            << "1" << 3000 << good << true << none << "" << true << 3000;
        QTest::newRow("Language 2: German") << "2" << 0 << good << true << none << "" << true << 0;
        QTest::newRow("Language 0: German") << "0" << 0 << good << true << none << "" << true << 0;
        // The ini asks for language 3000 while the album was made in language 0, so the load fails
        // with one error box. The language setting still comes out as 3000.
        QTest::newRow("Language 1 on a German album: the table is missing")
            << "1" << 0 << good << true << QList<int>{ok} << "error 3078" << false << 3000;
        QTest::newRow("no +:\\, No ends")
            << "-" << 0 << "C:\\2004\\a.jpg" << false << QList<int>{no} << "no mark" << false << 0;
        // Two questions in a row: the name lacks the mark, and after Yes no file is found at the
        // path either. With both answered Yes the album still loads.
        QTest::newRow("no +:\\, Yes: the stored path is looked up as it stands")
            << "-" << 0 << "C:\\2004\\a.jpg" << false << QList<int>{yes, yes}
            << "no mark|file missing" << true << 0;
        QTest::newRow("file missing, No ends")
            << "-" << 0 << good << false << QList<int>{no} << "file missing" << false << 0;
        QTest::newRow("file missing, Yes goes on")
            << "-" << 0 << good << false << QList<int>{yes} << "file missing" << true << 0;
        // "<Null>" is a marker of this table, turned into a null field by startUp. It is needed
        // because an empty string already means that the album has no record.
        QTest::newRow("no stored name at all")
            << "-" << 0 << "<Null>" << false << QList<int>{yes, yes} << "no mark|file missing"
            << true << 0;
        // An album without records is reported with an Ok box but counts as loaded, unlike an
        // album that does not exist.
        QTest::newRow("empty album")
            << "-" << 0 << "" << false << QList<int>{ok} << "empty" << true << 0;
        QTest::newRow("no album") << "-" << -1 << "" << false << QList<int>{ok} << "no album"
                                  << false << 0;
    }
    // Builds the folder from the row, queues the answers, loads the window and compares the
    // outcome. Ini, album and answers must all be ready before load(), because the boxes come up
    // while it runs.
    void startUp() {
        QFETCH(QString, ini);
        QFETCH(int, albumSprache);
        QFETCH(QString, first);
        QFETCH(bool, fileThere);
        QFETCH(QList<int>, answers);
        QFETCH(QString, boxes);
        QFETCH(bool, loaded);
        QFETCH(int, sprache);

        writeIni(folder(), ini);
        if (albumSprache >= 0) {
            makeAlbum(folder(), albumSprache);
            if (!first.isEmpty()) {
                Record r = record(2004, QStringLiteral("a.jpg"));
                // A default QVariant stores a null in the field, where the text "<Null>" would be
                // an ordinary name without the mark.
                r.Dateiname = first == QLatin1String("<Null>") ? QVariant() : QVariant(first);
                addRecords(folder(), albumSprache, {r});
                if (fileThere)
                    createFile(folder(), first);
            }
        }

        ScriptedDialogs script;
        for (int a : answers)
            script.answer(Answer(a));
        PruvexRun run(folder());
        QCOMPARE(run.load(), loaded);
        QCOMPARE(settings::module1().Sprache, sprache);
        // An answer left over would mean that a question was not asked. Together with the
        // comparison of the texts below, this fixes both the number and the order of the boxes.
        QCOMPARE(script.pendingAnswers(), 0);
        // The program is ended exactly in the cases where the load fails; an empty album or a
        // question answered Yes leaves it running.
        QCOMPARE(script.ended(), !loaded);

        QStringList expected;
        QList<std::pair<Buttons, int>> kinds; // buttons and default button
        // Skipping empty parts turns "" into no boxes at all, and "no mark|file missing" into two
        // in that order. The lists expected and kinds grow together, so index i means the same box
        // in both.
        for (const QString& box : boxes.split(u'|', Qt::SkipEmptyParts)) {
            if (box == QLatin1String("no mark")) {
                expected << ohneKürzelFrage();
                // The 2 makes the second button, No, the default.
                kinds << std::pair(Buttons::YesNo, 2);
            } else if (box == QLatin1String("file missing")) {
                // The path shown depends on the stored name: "+:\2004\a.jpg" becomes the program
                // folder followed by /2004/a.jpg, "C:\2004\a.jpg" becomes C:/2004/a.jpg, and a
                // null name gives an empty path.
                const QString pfad = first.startsWith(QLatin1String("+:\\"))
                                         ? folder() + QStringLiteral("/2004/a.jpg")
                                     : first == QLatin1String("<Null>")
                                         ? QString()
                                         : QStringLiteral("C:/2004/a.jpg");
                expected << dateiFehltFrage(pfad);
                kinds << std::pair(Buttons::YesNo, 2);
            } else if (box == QLatin1String("empty")) {
                expected << t(2145) + folder() + QStringLiteral("/vadud.mdb") + t(2146);
                kinds << std::pair(Buttons::Ok, 1);
            } else if (box == QLatin1String("no album")) {
                expected << t(2035) + album() + t(2036);
                kinds << std::pair(Buttons::Ok, 1);
            } else if (box == QLatin1String("error 3078")) {
                // The error's wording is left open and only its number at the start is compared.
                // The return skips the exact text comparison below, which this box could not meet.
                QCOMPARE(script.texts().size(), 1);
                QVERIFY2(script.texts().first().startsWith(QStringLiteral("Errornumber=3078\r\n")),
                         qPrintable(script.texts().first()));
                return;
            }
        }
        QCOMPARE(script.texts(), expected);
        // The texts have matched by now, so shown() has an entry for each index used here.
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(script.shown()[i].buttons, kinds[i].first);
            QCOMPARE(script.shown()[i].defaultButton, kinds[i].second);
            QCOMPARE(script.shown()[i].icon, platform::Icon::None);
        }
        if (!loaded)
            return;

        maintenance::Form1& f = *run.form;
        QVERIFY(!f.zustand().Lesemodus);
        // The ordinary start opens the album for writing but shared, so other programs can use it
        // at the same time.
        QVERIFY(f.zustand().db && !f.zustand().db->isReadOnly() && !f.zustand().db->isExclusive());
        QCOMPARE(steuer(f).DBGrid1->Caption(), album());
        QVERIFY(!steuer(f).DBGrid1->AllowUpdate());
        QVERIFY(!steuer(f).DBGrid1->AllowRowSizing());
        QCOMPARE(steuer(f).DBGrid1->columnCount(), 13);
        // Column 6 holds the file name, the same field the records are sorted by below.
        QCOMPARE(steuer(f).DBGrid1->columnCaption(6), t(1028));
        QCOMPARE(steuer(f).DBGrid1->view()->model()->rowCount(), first.isEmpty() ? 0 : 1);
        // Both must hold the same recordset object, not merely two with the same query; otherwise
        // moving in one would not be seen in the other.
        QVERIFY(steuer(f).Data1->Recordset() == f.zustand().rst);
        QCOMPARE(f.zustand().rst->source(), QStringLiteral("Select * from ") + t(2529) +
                                                QStringLiteral(" ORDER BY ") + t(1028));
        // The standard layout, noted.
        QCOMPARE(f.zustand().lstSpaltenbreite.size(), 13);
        // Widths are kept in twips but shown in whole pixels, so half a pixel of rounding is
        // allowed. At 96 dpi a pixel is 15 twips, which allows a difference of 7.5.
        for (int i = 0; i < 13; ++i)
            QVERIFY2(
                std::abs(f.zustand().lstSpaltenbreite[i].toDouble() -
                         columnwidths::StandardBreiten[i]) <= platform::twipsPerPixelX() / 2,
                qPrintable(
                    QStringLiteral("column %1: %2").arg(i).arg(f.zustand().lstSpaltenbreite[i])));
        QCOMPARE(steuer(f).btnPrüfen1->text(), t(1315));
        QCOMPARE(steuer(f).btnReset->toolTip(), t(1427));
        QCOMPARE(f.windowTitle(), QStringLiteral("Pruvex"));
    }

    // The album's part of the start on its own, as the window runs it: the
    // context receives the database, the grid the standard records in the
    // album's language, and the first record's outcome tells the window
    // whether to go on, to show an empty album, or to stop.
    void theAlbumStartOnItsOwn_data() {
        QTest::addColumn<int>("albumSprache"); // -1: no album
        QTest::addColumn<QString>("first");    // the first record's file name; "": none
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("erster"); // -1: the start stops before the first record
        using Erster = maintenance::Albumstart::Erster;
        const QList<int> none;
        QTest::newRow("good, German") << 0 << "a.jpg" << true << none << int(Erster::Gut);
        QTest::newRow("good, English") << 3000 << "a.jpg" << true << none << int(Erster::Gut);
        QTest::newRow("file missing, Yes goes on")
            << 0 << "a.jpg" << false << QList<int>{int(Answer::Yes)} << int(Erster::Gut);
        QTest::newRow("file missing, No ends")
            << 0 << "a.jpg" << false << QList<int>{int(Answer::No)} << int(Erster::Beendet);
        QTest::newRow("empty album")
            << 0 << "" << false << QList<int>{int(Answer::Ok)} << int(Erster::Leer);
        QTest::newRow("no album") << -1 << "" << false << QList<int>{int(Answer::Ok)} << -1;
    }
    void theAlbumStartOnItsOwn() {
        QFETCH(int, albumSprache);
        QFETCH(QString, first);
        QFETCH(bool, fileThere);
        QFETCH(QList<int>, answers);
        QFETCH(int, erster);
        // The -1 for a folder without album becomes language 0, which the ini and the context need
        // in that case too.
        const int sprache = qMax(albumSprache, 0);
        writeIni(folder(), sprache ? QStringLiteral("1") : QStringLiteral("0"));
        // No PruvexRun is made here, so the settings are prepared by hand. The reset must come
        // first: it sets the folder and would discard a language read before it.
        resetRun(folder());
        settings::module1().ReadVadudIniFile();
        settings::module1().settleLanguage();
        if (albumSprache >= 0) {
            makeAlbum(folder(), albumSprache);
            if (!first.isEmpty()) {
                const Record r = record(2004, first);
                addRecords(folder(), albumSprache, {r});
                // The file is made under the name stored in the record, not under the plain name
                // from the row, so that the lookup of the record's path finds it.
                if (fileThere)
                    createFile(folder(), r.Dateiname.toString());
            }
        }
        ScriptedDialogs script;
        for (int a : answers)
            script.answer(Answer(a));
        // The context starts without a database; öffnen is expected to fill it in, which is
        // checked after the call.
        albumdb::AlbumContext kontext{folder(), sprache, nullptr};
        maintenance::Albumstart start(kontext);
        if (erster < 0) {
            // Without an album the start stops here: one box, and the program is ended before a
            // database is opened.
            QVERIFY(!start.albumDa());
            QCOMPARE(script.texts(), QStringList{t(2035) + album() + t(2036)});
            QVERIFY(script.ended());
            return;
        }
        QVERIFY(start.albumDa());
        jet::Workspace& ws = jet::Workspace::defaultWorkspace();
        std::shared_ptr<jet::Recordset> sätze;
        // The recordset is handed out through the callback, as the window would receive it for its
        // grid; öffnen itself returns only whether to go on.
        QVERIFY(start.öffnen(ws, [&](std::shared_ptr<jet::Recordset> s) { sätze = std::move(s); }));
        QVERIFY(kontext.database && !kontext.database->isReadOnly());
        QVERIFY(!start.lesemodus());
        QVERIFY(sätze);
        const albumdb::AlbumNames namen(sprache);
        QCOMPARE(sätze->source(), QStringLiteral("Select * from ") + namen.table() +
                                      QStringLiteral(" ORDER BY ") + namen.fileName());
        // The enum is compared as int because that is how the data column carries it.
        QCOMPARE(int(start.erstenDatensatzPrüfen(*sätze)), erster);
        QCOMPARE(script.pendingAnswers(), 0);
        // One box for each queued answer: none for a good record, one for a file that is not there
        // or an empty album.
        QCOMPARE(script.texts().size(), answers.size());
        // An empty album (Leer) leaves the program running; only the answer No leads to Beendet
        // and an end.
        QCOMPARE(script.ended(), erster == int(maintenance::Albumstart::Erster::Beendet));
        // The recordset was opened on this database, so it is let go before the database is
        // closed.
        sätze.reset();
        ws.closeDatabase(kontext.database);
    }

    // A file that is no album ends the start with its error and is left as
    // it was to the last byte, indexes and all.
    void aFileThatIsNoAlbumIsLeftAsItIs_data() { nonalbumfiles::addRows(); }
    void aFileThatIsNoAlbumIsLeftAsItIs() {
        QFETCH(nonalbumfiles::Kind, kind);
        QVERIFY(nonalbumfiles::write(album(), kind));
        const nonalbumfiles::State before = nonalbumfiles::stateOf(album());
        {
            ScriptedDialogs script;
            script.answer(Answer::Ok);
            // The run lives in an inner block so that the window is destroyed before the file is
            // looked at again. Anything written while closing would then show up in the comparison
            // too.
            PruvexRun run(folder());
            QVERIFY(!run.load());
            QVERIFY(script.ended());
            QCOMPARE(script.texts().size(), 1);
            QVERIFY2(script.texts().first().startsWith(QStringLiteral("Errornumber=")),
                     qPrintable(script.texts().first()));
        }
        QVERIFY(nonalbumfiles::stateOf(album()) == before);
        // The listing includes hidden files, so a lock file or temporary copy left beside the
        // album would fail the test.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"vadud.mdb"});
    }

    // The first record in Dateiname order is the one looked at.
    void onlyTheFirstRecordInFileNameOrderIsLookedAt() {
        // The records are added as z, b, a but sort as +:\2001\a.jpg, +:\2003\b.jpg,
        // +:\2004\z.jpg. Only the file of the first one in that order is created, so looking at
        // either of the others would raise a question.
        makeAlbum(folder(), 0);
        Record missing = record(2004, QStringLiteral("z.jpg"));
        Record there = record(2001, QStringLiteral("a.jpg"));
        Record another = record(2003, QStringLiteral("b.jpg"));
        addRecords(folder(), 0, {missing, another, there});
        createFile(folder(), there.Dateiname.toString());
        ScriptedDialogs script; // no question: +:\2001\a.jpg comes first and exists
        PruvexRun run(folder());
        QVERIFY(run.load());
        QCOMPARE(steuer(*run.form).DBGrid1->columnText(6), QStringLiteral("+:\\2001\\a.jpg"));
        // All three records are in the grid although just one was checked.
        QCOMPARE(steuer(*run.form).DBGrid1->view()->model()->rowCount(), 3);
    }

    // A user who may not write the album: the question, Yes reads it alone.
    void aWriteProtectedAlbumOpensReadOnly_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes: read-only") << true;
        QTest::newRow("No ends") << false;
    }
    // Permission bits do not hold back root, so the run takes place as another user. The function
    // run there reports by number: 0 is success, and 1 to 6 tell which group of checks failed.
    void aWriteProtectedAlbumOpensReadOnly() {
        QFETCH(bool, yes);
        makeGoodAlbum(folder(), 0);
        // The other user reaches the folder and reads the album, nothing more.
        QVERIFY(chmodPath(folder(), 0755));
        // The first record's file lies in this folder. If the other user could not enter it, a
        // second question about the file would appear and the comparison of the texts would give
        // 1.
        QVERIFY(chmodPath(QFileInfo(album()).path() + QStringLiteral("/2004"), 0755));
        QVERIFY(chmodPath(album(), 0644));
        const QString expectedQuestion = lesemodusFrage(album());
        const int outcome = runAsNonRoot([&] {
            ScriptedDialogs script;
            script.answer(yes ? Answer::Yes : Answer::No);
            PruvexRun run(folder());
            const bool loaded = run.load();
            if (script.texts() != QStringList{expectedQuestion})
                return 1;
            // Default button 1 is Yes here, while the questions about the first record default to
            // No.
            if (script.shown().first().buttons != Buttons::YesNo ||
                script.shown().first().defaultButton != 1)
                return 2;
            if (!yes)
                return !loaded && script.ended() ? 0 : 3;
            const maintenance::Form1& f = *run.form;
            if (!loaded || script.ended())
                return 4;
            // Read-only mode opens the album exclusively, in contrast to the ordinary start, which
            // shares it.
            if (!f.zustand().Lesemodus || !f.zustand().db->isReadOnly() ||
                !f.zustand().db->isExclusive())
                return 5;
            if (steuer(f).DBGrid1->view()->model()->rowCount() != 1)
                return 6;
            return 0;
        });
        QCOMPARE(outcome, 0);
    }

    // ---- Commands -------------------------------------------------------------------

    // Generation and the column dialog open only on an album that can be
    // written; the column dialog's reset follows only then.
    void theWriteTestRefusesAnAlbumThatCannotBeWritten_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("refused");
        QTest::newRow("writable") << "writable" << false;
        QTest::newRow("write-protected after the start (3051)") << "protected" << true;
        QTest::newRow("held by another program alone (3045)") << "held" << true;
        QTest::newRow("read-only mode") << "Lesemodus" << true;
    }
    // Clicks both buttons under one of four conditions and looks at what opened, what was said and
    // whether the reset ran. The refused cases differ in when the album becomes unwritable: before
    // the load for the read-only mode, after it for the other two.
    void theWriteTestRefusesAnAlbumThatCannotBeWritten() {
        QFETCH(QString, condition);
        QFETCH(bool, refused);
        makeGoodAlbum(folder(), 0);
        ScriptedDialogs script;
        // With the protection in place before the start, the load asks its question, and Yes puts
        // the window in read-only mode.
        if (condition == QLatin1String("Lesemodus")) {
            QVERIFY(chmodPath(album(), 0444));
            script.answer(Answer::Yes);
        }
        PruvexRun run(folder());
        QVERIFY(run.load());
        maintenance::Form1& f = *run.form;
        OtherProcess other;
        // The same protection set after the load leaves the window in its ordinary mode, so the
        // refusal has to come from the click and not from the start.
        if (condition == QLatin1String("protected"))
            QVERIFY(chmodPath(album(), 0444));
        if (condition == QLatin1String("held")) {
            // The window lets go of the album for a moment, so that the other
            // program can take it for itself.
            f.DatenbankSchließen();
            // Zero means that the other program got the album; without that the condition would
            // not be tested at all.
            QCOMPARE(other.hold(album(), QStringLiteral("exclusive")), 0L);
        }
        // For the writable album this count must stay the same, which shows that both windows open
        // without a message.
        const int before = int(script.shown().size());

        // Pairs each button with the object name of the window it opens. The column dialog comes
        // last because the check after the loop reads what its reset left behind.
        const std::pair<QPushButton*, QString> knöpfe[] = {
            {steuer(f).btnGenerieren, QStringLiteral("NeueDatensätzeGenerieren")},
            {steuer(f).btnNutzerdefinierteFelderAnlegen, QStringLiteral("ND")}};
        for (const auto& [button, fenster] : knöpfe) {
            // The text serves as a marker: the reset empties this label, so "note" still standing
            // afterwards proves that no reset ran.
            steuer(f).lblFehler->setText(QStringLiteral("note"));
            // The watcher must be running before the click, because an open modal window keeps the
            // click from returning. A new one for each button starts with an empty list.
            ModalWatcher watcher;
            if (refused)
                script.answer(Answer::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
            // A writable album: the window opens (and the watcher closes it).
            QCOMPARE(watcher.shown, refused ? QStringList() : QStringList{fenster});
            if (refused) {
                // The last text is compared and not the full list, since the read-only case has
                // already shown its question at the start and the second button adds another box.
                QCOMPARE(script.texts().last(), t(1371));
                QCOMPARE(script.shown().last().buttons, Buttons::Ok);
                // No reset after a refused column dialog.
                QCOMPARE(steuer(f).lblFehler->text(), QStringLiteral("note"));
            } else {
                QCOMPARE(script.shown().size(), before);
            }
        }
        if (!refused)
            QCOMPARE(steuer(f).lblFehler->text(), QString()); // the column dialog's reset ran
        QVERIFY(!script.ended());
        other.release();
    }

    void resetShowsTheWholeAlbumWithTheUsersWidths() {
        // With the good album's own record these two make three rows, the number expected after
        // the reset.
        GeladenerLauf lauf(QStringLiteral("-"), {record(2005, QStringLiteral("b.jpg")),
                                                 record(2006, QStringLiteral("c.jpg"))});
        QVERIFY(lauf.geladen);
        maintenance::Form1& f = lauf.form();
        ScriptedDialogs& script = lauf.script;

        // A check's result in the grid, whose widths the user changed.
        f.BefundeAnzeigen(std::make_shared<jet::Recordset>(
            *f.zustand().db, QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 2005")));
        // The query for 2005 matches one of the three records, so the grid clearly does not show
        // the whole album before the reset.
        QCOMPARE(steuer(f).DBGrid1->view()->model()->rowCount(), 1);
        // A whole number of pixels survives the way to the screen and back unchanged, so the width
        // can be compared exactly later: at 15 twips per pixel, 90 pixels are 1350.
        const int breit = int(std::lround(90 * platform::twipsPerPixelX()));
        steuer(f).DBGrid1->setColumnWidth(3, breit);
        // Hides the column in the view, as a user's action would; the reset is expected to note it
        // as width 0 and keep it hidden.
        steuer(f).DBGrid1->view()->setColumnHidden(5, true);

        // Everything set from here to the click is there to show what the reset touches. The
        // duplicates flag, both labels, the caption and the update permission go back; the other
        // two flags must survive.
        f.zustand().DuplikateAngezeigt = true;
        f.zustand().HochkommasAngezeigt = true;
        f.bericht().FehlerGefunden = true;
        steuer(f).lblFehler->setText(QStringLiteral("x"));
        steuer(f).lblArbeitsfortschritt->setText(QStringLiteral("y"));
        steuer(f).DBGrid1->setAllowUpdate(true);
        steuer(f).DBGrid1->setCaption(QStringLiteral("Duplikate in"));
        QTest::mouseClick(steuer(f).btnReset, Qt::LeftButton);

        QCOMPARE(steuer(f).DBGrid1->view()->model()->rowCount(), 3);
        QVERIFY(steuer(f).Data1->Recordset() == f.zustand().rst);
        // The widths are noted as text, taken from the grid as the user left it and not from the
        // standard layout.
        QCOMPARE(f.zustand().lstSpaltenbreite[3], QString::number(breit));
        QCOMPARE(f.zustand().lstSpaltenbreite[5], QStringLiteral("0"));
        QCOMPARE(steuer(f).DBGrid1->columnWidth(3), double(breit));
        QCOMPARE(steuer(f).DBGrid1->columnWidth(5), 0.0);
        QVERIFY(!f.zustand().DuplikateAngezeigt);
        // A reset does not clear this flag or the report's FehlerGefunden, so code that runs after
        // it may still find them set.
        QVERIFY(f.zustand().HochkommasAngezeigt);
        QVERIFY(f.bericht().FehlerGefunden);
        QCOMPARE(steuer(f).lblFehler->text(), QString());
        QCOMPARE(steuer(f).lblArbeitsfortschritt->text(), QString());
        QCOMPARE(steuer(f).DBGrid1->Caption(), lauf.album());
        QVERIFY(!steuer(f).DBGrid1->AllowUpdate());
        QVERIFY(script.shown().isEmpty());
    }

    void helpNamesTheHelpFile_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("folderName");
        QTest::newRow("German") << "0"
                                << "Deutsch";
        QTest::newRow("English") << "1"
                                 << "English";
    }
    void helpNamesTheHelpFile() {
        QFETCH(QString, ini);
        QFETCH(QString, folderName);
        // Album and ini are made in the same language, because a mismatch would already stop the
        // load.
        makeGoodAlbum(folder(), ini == QLatin1String("1") ? 3000 : 0);
        writeIni(folder(), ini);
        ScriptedDialogs script;
        PruvexRun run(folder());
        QVERIFY(run.load());
        maintenance::Form1& f = *run.form;
        f.show();
        // Focus and key presses need an active window, so the test waits for that before it uses
        // the keyboard.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));

        // Two answers for two boxes, one for the button and one for F1.
        script.answer(Answer::Ok).answer(Answer::Ok);
        QTest::mouseClick(steuer(f).btnHilfe, Qt::LeftButton);
        // F1 anywhere in the window: the bare name, for the help system's path.
        steuer(f).btnPrüfen2->setFocus();
        QTest::keyClick(steuer(f).btnPrüfen2, Qt::Key_F1);
        // Other keys reach the controls as they are.
        QTest::keyClick(steuer(f).btnPrüfen2, Qt::Key_F2);
        // Exactly two texts are expected, which also shows that F2 opened nothing. The button
        // names the full path, such as Help/Deutsch/pruvex.HLP in the program folder, while F1
        // gives the bare file name.
        QCOMPARE(script.texts(), QStringList({t(2227) + crlf + folder() + QStringLiteral("/Help/") +
                                                  folderName + QStringLiteral("/pruvex.HLP"),
                                              t(2227) + crlf + QStringLiteral("pruvex.HLP")}));
        QCOMPARE(script.shown().first().icon, platform::Icon::Information);
    }

    // ---- Check buttons ------------------------------------------------------------

    void checkButtonsAroundACheck() {
        GeladenerLauf lauf;
        QVERIFY(lauf.geladen);
        maintenance::Form1& f = lauf.form();
        const QList<QPushButton*> checks = {
            steuer(f).btnPrüfen1, steuer(f).btnPrüfen2, steuer(f).btnprüfenD, steuer(f).btnPrüfenH,
            steuer(f).btnPrüfen3, steuer(f).btnPrüfen4, steuer(f).btnPrüfen5};
        // The order matters for the list of states below: the first five can be used while no
        // check runs, the last three cancel a running check and are disabled.
        const QList<QPushButton*> others = {steuer(f).btnReset,
                                            steuer(f).btnGenerieren,
                                            steuer(f).btnNutzerdefinierteFelderAnlegen,
                                            steuer(f).btnHilfe,
                                            steuer(f).btnBeenden,
                                            steuer(f).btnPrüfen3Abbrechen,
                                            steuer(f).btnPrüfen4Abbrechen,
                                            steuer(f).btnPrüfen5Abbrechen};
        QCOMPARE(enabled(checks), QList<bool>(7, true));
        const QList<bool> othersBefore = enabled(others);
        QCOMPARE(othersBefore, QList<bool>({true, true, true, true, true, false, false, false}));
        f.ButtonsDisabled();
        QCOMPARE(enabled(checks), QList<bool>(7, false));
        // Switching the check buttons off leaves the cancel buttons as they were, so a check has
        // to enable its own.
        QCOMPARE(enabled(others), othersBefore);
        f.ButtonsEnabled();
        QCOMPARE(enabled(checks), QList<bool>(7, true));
        QCOMPARE(enabled(others), othersBefore);
    }

    // An error that reaches a handler is shown; a check it broke off leaves
    // the window ready for the next one.
    void anErrorInAHandlerLeavesTheWindowReady() {
        // Tests ausführen, which runs a handler and shows an error that escapes from it. Whether
        // it also tidies up depends on whether the failing handler is the outermost one, so the
        // two halves differ in nesting.
        GeladenerLauf lauf;
        QVERIFY(lauf.geladen);
        maintenance::Form1& f = lauf.form();
        ScriptedDialogs& script = lauf.script;
        script.answer(Answer::Ok);
        maintenance::PrüfRahmen rahmen(f.bericht(), f.album());
        f.ausführen([&] {
            // These steps bring about the state of a running check: buttons off, log open,
            // hourglass shown. All of it has to be undone by ausführen, since the handler never
            // gets to its own ending.
            f.ButtonsDisabled();
            rahmen.beginnen(t(1443));
            QVERIFY(rahmen.logÖffnen());
            platform::setMousePointer(platform::Pointer::Hourglass);
            // The table has no field Nichts, so opening the recordset throws error 3061 and leaves
            // the handler at once.
            jet::Recordset kaputt(*f.zustand().db, QStringLiteral("SELECT Nichts FROM Vadud"));
        });
        QCOMPARE(script.texts().size(), 1);
        QVERIFY2(
            script.texts().first().startsWith(QStringLiteral("Errornumber=3061\r\nErrortext=")),
            qPrintable(script.texts().first()));
        // The log must be closed, or the next check could not begin from a clean state.
        QVERIFY(!f.bericht().Log.istOffen());
        QVERIFY(steuer(f).btnPrüfen1->isEnabled() && steuer(f).btnPrüfen5->isEnabled());
        QVERIFY(platform::mousePointerIsDefault());
        QVERIFY(!script.ended());

        // A handler that fails while a check lets events through leaves the
        // running check as it is.
        script.answer(Answer::Ok);
        // The outer handler is the running check and the inner one an event it let through. The
        // inner failure shows its box, but the log stays open and the buttons stay disabled,
        // because they still belong to the check.
        f.ausführen([&] {
            f.ButtonsDisabled();
            rahmen.beginnen(t(1443));
            QVERIFY(rahmen.logÖffnen());
            f.ausführen([&] { throw jet::JetError(jet::Err::Locked, QStringLiteral("locked")); });
            // These checks sit inside the outer handler, at the moment between the inner error and
            // the check's own end.
            QCOMPARE(script.texts().last(), QStringLiteral("Errornumber=3260\r\nErrortext=locked"));
            QVERIFY(f.bericht().Log.istOffen());
            QVERIFY(!steuer(f).btnPrüfen1->isEnabled());
            // The outer handler succeeds, so nothing tidies up for it; it closes the log and
            // enables the buttons itself.
            rahmen.logBeenden();
            f.ButtonsEnabled();
        });
        QCOMPARE(script.texts().size(), 2);
    }

    void readOnlyModeRefusesChangesBeforeTheyStart() {
        GeladenerLauf lauf;
        QVERIFY(lauf.geladen);
        maintenance::Form1& f = lauf.form();
        // In the ordinary mode the call returns false without a box, so a handler can call it
        // first and go on.
        QVERIFY(!f.LesemodusAbweisen());
        QVERIFY(lauf.script.shown().isEmpty());
        // The flag is set by hand while the album itself stays writable, which shows that the
        // refusal depends on the flag and not on an attempt to write.
        f.zustand().Lesemodus = true;
        lauf.script.answer(Answer::Ok);
        QVERIFY(f.LesemodusAbweisen());
        QCOMPARE(lauf.script.texts(), QStringList{lauf.album() + crlf + t(1465)});
    }

    // The data control's bar moves through the grid's recordset and the
    // grid's current row follows; it stays on the first and the last record.
    void theDataControlMovesTheRecord() {
        GeladenerLauf lauf(QStringLiteral("-"), {record(2005, QStringLiteral("b.jpg")),
                                                 record(2006, QStringLiteral("c.jpg"))});
        QVERIFY(lauf.geladen);
        maintenance::Form1& f = lauf.form();
        maintenance::Datensteuerung& data = *steuer(f).Data1;
        QCOMPARE(data.toolTip(), t(1428));
        // Each step gives the button and the row expected after it. From the last row (2) next
        // stays at 2, previous leads to 1, first to 0, previous stays at 0, and next leads to 1.
        const QList<std::pair<QToolButton*, int>> moves = {
            {data.btnLetzter, 2}, {data.btnNächster, 2},   {data.btnVorheriger, 1},
            {data.btnErster, 0},  {data.btnVorheriger, 0}, {data.btnNächster, 1}};
        for (const auto& [button, row] : moves) {
            QTest::mouseClick(button, Qt::LeftButton);
            // Recordset and grid are compared separately, since either could move without the
            // other.
            QCOMPARE(f.zustand().rst->AbsolutePosition(), long(row));
            QCOMPARE(steuer(f).DBGrid1->currentRow(), row);
        }
    }

    // A refresh of the data control reads its recordset again: the grid
    // shows what a check changed or deleted meanwhile.
    void aRefreshShowsWhatChanged() {
        GeladenerLauf lauf(QStringLiteral("-"), {record(2005, QStringLiteral("b.jpg")),
                                                 record(2006, QStringLiteral("c.jpg"))});
        QVERIFY(lauf.geladen);
        maintenance::Form1& f = lauf.form();
        // Keeps a reference to the recordset on display, both to compare it after the refresh and
        // because the window's own pointer is replaced next.
        const std::shared_ptr<jet::Recordset> gezeigt = steuer(f).Data1->Recordset();
        // A check walks the album in a recordset of its own and deletes.
        f.zustand().rst = std::make_shared<jet::Recordset>(
            *f.zustand().db, maintenance::abfragen::standardDatensatzquelle(
                                 albumdb::AlbumNames(settings::module1().Sprache)));
        // In file name order the last of the three records is c.jpg from 2006, so that is the one
        // deleted.
        f.zustand().rst->MoveLast();
        f.zustand().rst->Delete();
        f.zustand().rst.reset();
        // The grid still shows three rows: deleting through another recordset does not reach the
        // one on display until it is read again.
        QCOMPARE(steuer(f).DBGrid1->view()->model()->rowCount(), 3);
        steuer(f).Data1->Refresh();
        // The refresh reads the same object again and does not put a new one in its place, so
        // pointers held elsewhere stay valid.
        QVERIFY(steuer(f).Data1->Recordset() == gezeigt);
        QCOMPARE(steuer(f).DBGrid1->view()->model()->rowCount(), 2);
        QCOMPARE(steuer(f).DBGrid1->columnText(6), QStringLiteral("+:\\2004\\a.jpg"));
    }

    // ---- Exit --------------------------------------------------------------------------

    void theExitCompactsOnce() {
        makeGoodAlbum(folder(), 0);
        // A leftover of an earlier exit goes first.
        QFile leftover(folder() + QStringLiteral("/Newfotos.mdb"));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("not an album");
        leftover.close();
        // The records are dumped before the run and compared at the end by content, since
        // compaction rewrites the file and its bytes may well differ.
        const TableDump before = dumpTable(album(), QStringLiteral("Vadud"));
        QStringList steps;
        // The hook notes two steps, the locked source and the replaced album, so a second
        // compaction would lengthen the list. It refers to the local list, which is why cleanup
        // takes it away.
        jet::setCompactionHook([&](int step) {
            if (step == jet::CompactionStep::SourceLocked)
                steps << QStringLiteral("compact");
            if (step == jet::CompactionStep::Replaced)
                steps << QStringLiteral("replaced");
        });
        ScriptedDialogs script;
        PruvexRun run(folder());
        QVERIFY(run.load());
        run.form->show();
        QTest::mouseClick(steuer(*run.form).btnBeenden, Qt::LeftButton);
        QCOMPARE(steps, QStringList({"compact", "replaced"}));
        // One end is noted, with the value 0.
        QCOMPARE(script.ends(), QList<int>{0});
        // The other ways of ending lead to the same exit, which has run.
        run.form->close();
        // Calling the unload step directly after the close must change nothing: the counts below
        // stay at two steps and one end.
        run.form->Form_Unload();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(script.ends().size(), 1);
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/Newfotos.mdb")));
        QCOMPARE(dumpTable(album(), QStringLiteral("Vadud")), before);
        QVERIFY(script.shown().isEmpty());
    }

    // Three reasons not to touch the album: another program shares it, the window opened it
    // read-only, or nothing can be created in its folder.
    void theExitLeavesAnAlbumItMayNotWriteAsItWas_data() {
        QTest::addColumn<QString>("condition");
        QTest::newRow("vadud runs on the same album") << "held";
        QTest::newRow("read-only mode") << "Lesemodus";
        QTest::newRow("write-protected folder") << "folder";
    }
    void theExitLeavesAnAlbumItMayNotWriteAsItWas() {
        QFETCH(QString, condition);
        makeGoodAlbum(folder(), 0);
        ScriptedDialogs script;
        if (condition == QLatin1String("Lesemodus")) {
            QVERIFY(chmodPath(album(), 0444));
            script.answer(Answer::Yes);
        }
        OtherProcess vadud;
        // The other program takes the album before the window does. It shares it, so the load
        // still succeeds, but the window cannot have the album to itself at the exit.
        if (condition == QLatin1String("held"))
            QCOMPARE(vadud.hold(album(), QStringLiteral("shared")), 0L);
        PruvexRun run(folder());
        QVERIFY(run.load());
        QCOMPARE(run.form->zustand().Lesemodus, condition == QLatin1String("Lesemodus"));
        // The folder is protected after the load, so the start is the ordinary one and the
        // condition concerns the exit alone.
        if (condition == QLatin1String("folder"))
            QVERIFY(chmodPath(folder(), 0555));
        // Bytes and file names are taken after the load, so that the comparison covers what the
        // exit does and nothing from the start.
        const QByteArray bytes = fileBytes(album());
        const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);

        run.form->close();
        // The other program lets go before the album is read again below, by bytes and through a
        // new connection.
        vadud.release();
        QCOMPARE(script.ends().size(), 1);
        QVERIFY(fileBytes(album()) == bytes);
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
        // Opening and counting shows that the album is still usable and still holds its one
        // record.
        QCOMPARE(zeilen(album(), QStringLiteral("Vadud")), 1L);
    }
};

int main(int argc, char** argv) {
    // The test program also serves as the other process that holds an album. A result of 0 or more
    // means that this process was started for that role and is done; a negative one means an
    // ordinary test run. The question comes before QApplication, so the helper needs no window
    // system.
    if (const int code = runOtherProcess(); code >= 0)
        return code;
    QApplication app(argc, argv);
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1.moc"
