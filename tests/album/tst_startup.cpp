// The main program's database start-up against small albums: every message of
// the start-up with its buttons, default button, title and outcome, the
// read-only path, the empty album, failures no step expects, and the
// criteria lists and user-defined columns it reads.

#include "startupfixture.h"

#include "album/criterialists.h"
#include "album/databasestartup.h"
#include "album/datacontrol.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "dialogs/program.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "nonalbumfiles.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace startupfixture;
using platform::Answer;
using platform::Buttons;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Takes no language, so Sprache has to be set before an expected box is built from these texts.
QString t(int id) {
    return settings::text(id);
}

// The search form as the start-up sees it: what it was told to show.
struct RecordingSurface final : album::StartupSurface {
    // Both flags start as false, so finding them true proves that the start-up switched them on.
    // The counters tell a single call from a repeated one.
    bool differenzenVisible = false;
    bool okEnabled = false;
    int shownWhileChecking = 0;
    int viewerHidden = 0;
    void setCheckDifferenzenVisible(bool visible) override { differenzenVisible = visible; }
    void setOkEnabled(bool enabled) override { okEnabled = enabled; }
    void showWhileChecking() override { ++shownWhileChecking; }
    void hideViewer() override { ++viewerHidden; }
    void processPendingEvents() override {}
};

// One run of the start-up with connections of its own.
struct StartupRun {
    // The connections live here and not in run(), because the DatabaseStartup object is gone when
    // run() returns while the tests go on to examine what it opened.
    jet::Connection adoCn;
    std::unique_ptr<jet::Recordset> adoRs;
    album::DataControl Adodc1;
    // Not owned through this pointer: the start-up fills it in together with workspace, and the
    // destructor hands it back to that workspace.
    jet::Database* daoDb = nullptr;
    jet::Workspace* workspace = nullptr;
    RecordingSurface surface;
    album::VadudState state;
    int migrations = 0;

    // Sprache is read here, so it must be set before the call. The start-up works on the members
    // of this object, which therefore can be used for one run and then inspected.
    album::StartupResult run(const QString& folder) {
        album::DatabaseStartup startup(folder, settings::module1().Sprache,
                                       {adoCn, adoRs, Adodc1, daoDb, workspace}, surface, state);
        // Counts the call and ends the program without changing the album, so a test can tell that
        // the migration was reached and that nothing came after it.
        startup.setMarkerMigration([this] {
            ++migrations;
            platform::End();
        });
        return startup.run();
    }
    // The order matters: the data control lets go of its plain pointer before the recordset is
    // deleted, and the recordset goes before the connection it was opened on. The database is
    // closed only if the start-up got far enough to set both pointers.
    ~StartupRun() {
        Adodc1.Recordset = nullptr;
        adoRs.reset();
        adoCn.close();
        if (daoDb && workspace)
            workspace->closeDatabase(daoDb);
    }
};

// What a message box is expected to look like. The default button counts from 1, so 2 in a Yes/No
// box means No.
struct Box {
    QString text;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1;
    QString title; // "" for the program's title
    // Set where the end of the text comes from the database layer; the comparison then covers the
    // beginning only.
    bool prefixOnly = false;
};

using Boxes = QList<Box>;

Box box(const QString& text, Buttons buttons = Buttons::Ok, int defaultButton = 1,
        const QString& title = {}, bool prefixOnly = false) {
    Box b;
    b.text = text;
    b.buttons = buttons;
    b.defaultButton = defaultButton;
    b.title = title;
    b.prefixOnly = prefixOnly;
    return b;
}

// The blank is added to those that the first text already ends with, which gives the three blanks
// checked in missingAlbumIsNotCreated().
Box m1(const QString& folder) {
    return box(t(2035) + QLatin1Char(' ') + folder + QLatin1String("/vadud.mdb") + t(2036));
}
// The path is joined to the texts on both sides without a blank or line break of its own. The
// question 2159 stands on the next line and is the same as in m7() and m8().
Box m4(const QString& folder) {
    return box(t(2145) + folder + QLatin1String("/vadud.mdb") + t(2146) + crlf + t(2159),
               Buttons::YesNo, 2);
}
// The only box with a fixed text that uses 2139 as its title; m6() has the same text as its last
// line and keeps the program's title.
Box m5() {
    return box(QStringList{t(2147), t(2148), t(2149), t(2150), t(2151)}.join(crlf), Buttons::Ok, 1,
               t(2139));
}
Box m6() {
    return box(QStringList{t(2152), t(2153), t(2139)}.join(crlf));
}
// Five lines, then an empty line made by the doubled line break, then the question. No is the
// default, so pressing Enter does not go on.
Box m7() {
    return box(QStringList{t(2154), t(2155), t(2156), t(2157), t(2158)}.join(crlf) + crlf + crlf +
                   t(2159),
               Buttons::YesNo, 2);
}
// The path is given as the start-up resolves it, with forward slashes: C:\Bilder\a.jpg in the
// record becomes C:/Bilder/a.jpg in the message.
Box m8(const QString& resolved) {
    return box(QStringList{t(2160), t(2161), resolved + t(2162), t(2163), t(2164)}.join(crlf) +
                   crlf + crlf + t(2159),
               Buttons::YesNo, 2);
}
// Ends at "Errortext=" and is compared as a prefix, so the tests fix the error number but not the
// wording.
Box errorBox(long number) {
    return box(QStringLiteral("Errorcode=%1").arg(number) + crlf + QLatin1String("Errortext="),
               Buttons::Ok, 1, t(2139), true);
}

// An album table without one of the columns later versions require.
void makeOldAlbum(const QString& folder, const QStringList& leaveOut) {
    QDir().mkpath(folder);
    // The column names are those of language 0 and the table is always Vadud, so the fixtures
    // built on this function are used only in rows with language 0.
    const albumdb::AlbumNames n(0);
    // Matched to standardColumns() by position. The list has 13 types, so a new standard column
    // needs its type added at the same place here.
    const QStringList types{"BIT",       "LONG",      "TEXT(255)", "TEXT(255)", "TEXT(255)",
                            "TEXT(255)", "TEXT(255)", "TEXT(255)", "MEMO",      "TEXT(255)",
                            "DATETIME",  "LONG",      "LONG"};
    QStringList columns;
    // The index runs over all the standard columns, including the ones left out, so the remaining
    // names keep their own types.
    for (int i = 0; i < n.standardColumns().size(); ++i) {
        if (!leaveOut.contains(n.standardColumns()[i]))
            columns << n.standardColumns()[i] + QLatin1Char(' ') + types[i];
    }
    auto db = jet::Database::create(folder + QLatin1String("/vadud.mdb"));
    db->execute(QStringLiteral("CREATE TABLE Vadud (%1)").arg(columns.join(QLatin1String(", "))));
    // The insert names Jahr and Dateiname, so neither of them may be in leaveOut. The record keeps
    // the album from being an empty one.
    db->execute(
        QStringLiteral("INSERT INTO Vadud (Jahr, Dateiname) VALUES (2004, \"+:\\2004\\a.jpg\")"));
    db->close();
}

// 4096 equal bytes carry no database header, so opening the file has to fail with NotADatabase and
// not with a missing table.
void writeGarbage(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4096, 'x'));
}

// Clears the write bits of owner, group and others and keeps the rest: mode 0644 becomes 0444. The
// result is false if the file cannot be examined or changed.
bool removeWriteBits(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return ::chmod(QFile::encodeName(path).constData(),
                   st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

// QTest::addColumn and QFETCH need their types known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(QList<Box>)
Q_DECLARE_METATYPE(album::StartupOutcome)
Q_DECLARE_METATYPE(nonalbumfiles::Kind)

class StartupTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;

    // Gives the names "1", "2" and so on, so no two rows share an album. The folder itself is not
    // created here.
    QString newFolder() { return dir.filePath(QString::number(++serial)); }

    // Prepares the program folder for one case of the message table.
    void prepare(const QString& fixture, const QString& folder, int sprache) {
        // The folder exists but holds no album, so the start-up fails on the file and not on the
        // path.
        if (fixture == QLatin1String("missing")) {
            QDir().mkpath(folder);
        } else if (fixture == QLatin1String("good")) {
            makeGoodAlbum(folder, sprache);
        } else if (fixture == QLatin1String("empty")) {
            makeAlbum(folder, sprache);
        } else if (fixture == QLatin1String("notADatabase")) {
            QDir().mkpath(folder);
            writeGarbage(folder + QLatin1String("/vadud.mdb"));
        } else if (fixture == QLatin1String("noShortName")) {
            makeOldAlbum(folder, {QStringLiteral("DateinameKurz")});
        } else if (fixture == QLatin1String("noFileDate")) {
            makeOldAlbum(folder, {QStringLiteral("DDatum")});
        } else if (fixture == QLatin1String("noMarkerNoShortName")) {
            // With both columns gone, the missing DateinameKurz alone would bring up M5. The row
            // expects no box, which shows that Merker is dealt with first.
            makeOldAlbum(folder, {QStringLiteral("Merker"), QStringLiteral("DateinameKurz")});
        } else if (fixture == QLatin1String("shortNameDisagrees")) {
            // The good album's record and x.jpg agree with their short names and only the last
            // record does not (b.jpg against c.jpg), so the check has to go through the whole
            // table to find it.
            makeGoodAlbum(folder, sprache);
            Record wrong = record(2005, QStringLiteral("b.jpg"));
            wrong.DateinameKurz = QStringLiteral("c.jpg");
            addRecords(folder, sprache, {record(2005, QStringLiteral("x.jpg")), wrong});
        } else if (fixture == QLatin1String("shortNameDisagreesFirstOutside")) {
            // The first record would ask M7 and M8: the disagreeing names end
            // the start-up before any question.
            makeAlbum(folder, sprache);
            Record first = record(2004, QStringLiteral("a.jpg"));
            first.Dateiname = QStringLiteral("C:\\Bilder\\a.jpg");
            Record wrong = record(2005, QStringLiteral("b.jpg"));
            wrong.DateinameKurz = QStringLiteral("c.jpg");
            addRecords(folder, sprache, {first, wrong});
        } else if (fixture == QLatin1String("shortNameNull")) {
            makeGoodAlbum(folder, sprache);
            Record noShort = record(2005, QStringLiteral("b.jpg"));
            // An empty QVariant is stored as Null. A comparison with Null is neither true nor
            // false in SQL, so such a row is easily missed by a plain test for inequality.
            noShort.DateinameKurz = QVariant();
            addRecords(folder, sprache, {noShort});
        } else if (fixture == QLatin1String("fileNameNull")) {
            makeGoodAlbum(folder, sprache);
            Record noName = record(2005, QStringLiteral("b.jpg"));
            noName.Dateiname = QVariant();
            addRecords(folder, sprache, {noName});
        } else if (fixture == QLatin1String("noneAgree")) {
            // No record agrees here, in contrast to the fixtures that start from the good album.
            makeAlbum(folder, sprache);
            Record wrong = record(2005, QStringLiteral("b.jpg"));
            wrong.DateinameKurz = QStringLiteral("c.jpg");
            addRecords(folder, sprache, {wrong});
        } else if (fixture == QLatin1String("plainDrivePath")) {
            // The name holds a full drive path where the other records have the "+:\" form, which
            // is what leads to M7. The file is then looked for under that path, and M8 follows.
            makeAlbum(folder, sprache);
            Record r = record(2004, QStringLiteral("a.jpg"));
            r.Dateiname = QStringLiteral("C:\\Bilder\\a.jpg");
            addRecords(folder, sprache, {r});
        } else if (fixture == QLatin1String("firstFileMissing")) {
            makeAlbum(folder, sprache);
            // The record's file does not exist, so the start-up asks M8 about the 2004/fehlt.jpg
            // under the album's folder.
            addRecords(folder, sprache, {record(2004, QStringLiteral("fehlt.jpg"))});
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown fixture ") + fixture));
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }
    // The language and the mouse pointer are global to the program. Resetting them after each row
    // keeps an English row, or one that ended early with a busy pointer, from affecting the next.
    void cleanup() {
        settings::module1().Sprache = 0;
        platform::setMousePointer(platform::Pointer::Default);
    }

    // The number of answers is also the number of boxes expected, so a row must list one answer
    // for each box, including Ok for plain messages.
    void messageTable_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<album::StartupOutcome>("outcome");

        using O = album::StartupOutcome;
        // Kept as int because the column is a QList<int>; messageTable() turns them back into
        // Answer values.
        const int yes = int(Answer::Yes), no = int(Answer::No), ok = int(Answer::Ok);
        QTest::newRow("good album: no box") << "good" << 0 << QList<int>{} << O::Ready;
        QTest::newRow("M1 no album") << "missing" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M1 no album, English") << "missing" << 3000 << QList<int>{ok} << O::Ended;
        QTest::newRow("not a database: number and text")
            << "notADatabase" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M4 empty, No") << "empty" << 0 << QList<int>{no} << O::Ended;
        QTest::newRow("M4 empty, Yes") << "empty" << 0 << QList<int>{yes} << O::EmptyAlbum;
        QTest::newRow("M4 empty, English") << "empty" << 3000 << QList<int>{yes} << O::EmptyAlbum;
        QTest::newRow("M5 no DateinameKurz") << "noShortName" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M5 no DDatum") << "noFileDate" << 0 << QList<int>{ok} << O::Ended;
        // No answer is queued: the program is ended by the migration callback in StartupRun and
        // not by a box.
        QTest::newRow("no Merker nor DateinameKurz: migration first")
            << "noMarkerNoShortName" << 0 << QList<int>{} << O::Ended;
        QTest::newRow("M6 one row disagrees")
            << "shortNameDisagrees" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M6 Null DateinameKurz")
            << "shortNameNull" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M6 no row agrees") << "noneAgree" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M6 Null Dateiname") << "fileNameNull" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M6 before the first record's questions")
            << "shortNameDisagreesFirstOutside" << 0 << QList<int>{ok} << O::Ended;
        QTest::newRow("M6 one row disagrees, English")
            << "shortNameDisagrees" << 3000 << QList<int>{ok} << O::Ended;
        QTest::newRow("M7 No") << "plainDrivePath" << 0 << QList<int>{no} << O::Ended;
        // Yes to M7 does not finish the matter: the same record then brings up M8, whose answer
        // decides between Ended and Ready.
        QTest::newRow("M7 Yes, M8 No") << "plainDrivePath" << 0 << QList<int>{yes, no} << O::Ended;
        QTest::newRow("M7 Yes, M8 Yes")
            << "plainDrivePath" << 0 << QList<int>{yes, yes} << O::Ready;
        QTest::newRow("M8 No") << "firstFileMissing" << 0 << QList<int>{no} << O::Ended;
        QTest::newRow("M8 Yes") << "firstFileMissing" << 0 << QList<int>{yes} << O::Ready;
        QTest::newRow("M8 English") << "firstFileMissing" << 3000 << QList<int>{yes} << O::Ready;
    }

    void messageTable() {
        QFETCH(QString, fixture);
        QFETCH(int, sprache);
        QFETCH(QList<int>, answers);
        QFETCH(album::StartupOutcome, outcome);

        // Set before the album and the expected boxes are made, since both depend on the language.
        settings::module1().Sprache = sprache;
        const QString folder = newFolder();
        prepare(fixture, folder, sprache);

        // The boxes the case must show, in order.
        Boxes expected;
        // The prefix "shortName" covers shortNameDisagrees, shortNameDisagreesFirstOutside and
        // shortNameNull. noShortName does not begin that way and belongs to M5. The good album and
        // noMarkerNoShortName match no branch and expect no box.
        if (fixture == QLatin1String("missing"))
            expected << m1(folder);
        else if (fixture == QLatin1String("notADatabase"))
            expected << errorBox(jet::Err::NotADatabase);
        else if (fixture == QLatin1String("empty"))
            expected << m4(folder);
        else if (fixture == QLatin1String("noShortName") || fixture == QLatin1String("noFileDate"))
            expected << m5();
        else if (fixture.startsWith(QLatin1String("shortName")) ||
                 fixture == QLatin1String("fileNameNull") || fixture == QLatin1String("noneAgree"))
            expected << m6();
        else if (fixture == QLatin1String("plainDrivePath"))
            expected << m7() << m8(QStringLiteral("C:/Bilder/a.jpg"));
        else if (fixture == QLatin1String("firstFileMissing"))
            expected << m8(folder + QLatin1String("/2004/fehlt.jpg"));
        // Cuts the list to the boxes that the answers reach: plainDrivePath lists M7 and M8, but
        // with the single answer No only M7 remains.
        expected = expected.mid(0, answers.size());

        // The script has to exist and hold its answers before the start-up runs, because the boxes
        // are answered in the order queued.
        ScriptedDialogs dialogs;
        for (int answer : answers)
            dialogs.answer(Answer(answer));
        StartupRun run;
        const album::StartupResult result = run.run(folder);

        QCOMPARE(result.outcome, outcome);
        // Comes before the loop because a mismatch leaves the test here, so shown()[i] cannot run
        // past the end.
        QCOMPARE(dialogs.shown().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const auto& shown = dialogs.shown()[i];
            if (expected[i].prefixOnly)
                QVERIFY2(shown.text.startsWith(expected[i].text), qPrintable(shown.text));
            else
                QCOMPARE(shown.text, expected[i].text);
            QCOMPARE(shown.buttons, expected[i].buttons);
            QCOMPARE(shown.defaultButton, expected[i].defaultButton);
            QCOMPARE(shown.icon, platform::Icon::None);
            QCOMPARE(shown.title, expected[i].title);
        }
        QCOMPARE(dialogs.ended(), outcome == album::StartupOutcome::Ended);
        // Exactly one end is expected, so a start-up that carried on after ending and ended again
        // would fail.
        QCOMPARE(dialogs.ends().size(), outcome == album::StartupOutcome::Ended ? 1 : 0);
        QCOMPARE(run.migrations, fixture == QLatin1String("noMarkerNoShortName") ? 1 : 0);
        // Only the Yes to M4 marks the album as empty; after a No the program ends with the flag
        // still false.
        QCOMPARE(run.state.DatenbankLeer, outcome == album::StartupOutcome::EmptyAlbum);
        QVERIFY(!run.state.Lesemodus);
        // The M4 "No" hides the viewer before the end.
        QCOMPARE(run.surface.viewerHidden,
                 fixture == QLatin1String("empty") && outcome == album::StartupOutcome::Ended ? 1
                                                                                              : 0);
        // Holds for EmptyAlbum as well as Ready: in both cases the search form stays in use.
        if (outcome != album::StartupOutcome::Ended) {
            QCOMPARE(run.surface.shownWhileChecking, 1);
            QVERIFY(run.surface.okEnabled);
            QVERIFY(run.surface.differenzenVisible);
        }
        if (outcome == album::StartupOutcome::EmptyAlbum)
            QVERIFY(platform::mousePointerIsDefault());
    }

    // A database layer may create a file that it is asked to open. The folder is made first, so
    // nothing but the start-up could put a file into it.
    void missingAlbumIsNotCreated() {
        const QString folder = newFolder();
        QDir().mkpath(folder);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        StartupRun run;
        run.run(folder);
        QVERIFY(dialogs.ended());
        // Three blanks between the words and the path, as the texts join.
        QVERIFY(dialogs.texts().value(0).startsWith(QLatin1String("Die Datei   /")));
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    // A file that is no album is refused with its error, and left as it was
    // to the last byte: SQLite would take an empty file for an empty
    // database, and another program's database for one to convert.
    void aFileThatIsNoAlbumIsLeftAsItIs_data() {
        QTest::addColumn<nonalbumfiles::Kind>("kind");
        QTest::addColumn<long>("error");
        // Plain text is no database at all and fails on opening. The other kinds can be opened but
        // lack the album's table, so their error is NoSuchTable.
        for (const auto& [name, kind] : nonalbumfiles::kinds())
            QTest::newRow(name) << kind
                                << (kind == nonalbumfiles::Kind::Text ? jet::Err::NotADatabase
                                                                      : jet::Err::NoSuchTable);
    }
    void aFileThatIsNoAlbumIsLeftAsItIs() {
        QFETCH(nonalbumfiles::Kind, kind);
        QFETCH(long, error);
        const QString folder = newFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1String("/vadud.mdb");
        QVERIFY(nonalbumfiles::write(path, kind));
        // Taken after the file is written and before the start-up opens it, so the comparison
        // below covers everything the start-up does.
        const nonalbumfiles::State before = nonalbumfiles::stateOf(path);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        StartupRun run;
        QCOMPARE(run.run(folder).outcome, album::StartupOutcome::Ended);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY2(dialogs.texts()[0].startsWith(errorBox(error).text),
                 qPrintable(dialogs.texts()[0]));
        QVERIFY(dialogs.ended());
        QVERIFY(nonalbumfiles::stateOf(path) == before);
        // Hidden files are listed too, so a journal or lock file left beside the album would also
        // fail the test.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"vadud.mdb"});
    }

    void heldByAnotherProgramEndsWithItsError() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        // Stays alive until the end of the test, so the album is held during the whole start-up. A
        // hold() result other than 0 would mean that the condition was never set up.
        OtherProcess other;
        QCOMPARE(other.hold(folder + QLatin1String("/vadud.mdb"), QStringLiteral("exclusive")), 0L);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        StartupRun run;
        QCOMPARE(run.run(folder).outcome, album::StartupOutcome::Ended);
        QCOMPARE(dialogs.shown().size(), 1);
        const Box expected = errorBox(jet::Err::CouldNotUse);
        QVERIFY2(dialogs.texts()[0].startsWith(expected.text), qPrintable(dialogs.texts()[0]));
        // The prefix alone would also match a box without any error text, so the length shows that
        // something follows it.
        QVERIFY(dialogs.texts()[0].size() > expected.text.size()); // the error's text follows
        QCOMPARE(dialogs.shown()[0].title, t(2139));
        QVERIFY(dialogs.ended());
    }

    void readOnlyPath_data() {
        QTest::addColumn<bool>("empty");
        // With the album open elsewhere, the second answer is the Ok of the error box that follows
        // the Yes to M3.
        QTest::addColumn<bool>("heldElsewhere"); // another program reads the album
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<album::StartupOutcome>("outcome");
        using O = album::StartupOutcome;
        const int yes = int(Answer::Yes), no = int(Answer::No), ok = int(Answer::Ok);
        QTest::newRow("M3 Yes") << false << false << QList<int>{yes} << O::Ready;
        QTest::newRow("M3 No") << false << false << QList<int>{no} << O::Ended;
        QTest::newRow("M3 Yes, empty album, M4 Yes")
            << true << false << QList<int>{yes, yes} << O::EmptyAlbum;
        QTest::newRow("M3 Yes, empty album, M4 No")
            << true << false << QList<int>{yes, no} << O::Ended;
        // The album cannot be held alone: its error is reported and the program ends.
        QTest::newRow("M3 Yes, open in another program")
            << false << true << QList<int>{yes, ok} << O::Ended;
    }

    void readOnlyPath() {
        QFETCH(bool, empty);
        QFETCH(bool, heldElsewhere);
        QFETCH(QList<int>, answers);
        QFETCH(album::StartupOutcome, outcome);

        const QString folder = newFolder();
        // An empty album brings up M4 after M3, so the two functions decide whether a second
        // question is asked.
        const QString path = empty ? makeAlbum(folder, 0) : makeGoodAlbum(folder, 0);
        QVERIFY(removeWriteBits(path));
        // Confirms the condition the test rests on: if the file did not count as write-protected,
        // M3 would have no reason to appear.
        QVERIFY(jet::isWriteProtected(path));
        // Created for every row but holding the album only where the row asks for it.
        OtherProcess other;
        if (heldElsewhere)
            QCOMPARE(other.hold(path, QStringLiteral("readonly")), 0L);

        ScriptedDialogs dialogs;
        for (int answer : answers)
            dialogs.answer(Answer(answer));
        StartupRun run;
        const album::StartupResult result = run.run(folder);
        QCOMPARE(result.outcome, outcome);

        QVERIFY(!dialogs.shown().isEmpty());
        // M3 begins with the path, followed by six texts on lines of their own, an empty line, the
        // question 2138 and two more line breaks at the end.
        QString m3 = path;
        for (int id : {2132, 2133, 2134, 2135, 2136, 2137})
            m3 += crlf + t(id);
        m3 += crlf + crlf + t(2138) + crlf + crlf;
        QCOMPARE(dialogs.texts()[0], m3);
        QCOMPARE(dialogs.shown()[0].buttons, Buttons::YesNo);
        // Yes is the default here, unlike in M4, M7 and M8, where it is No.
        QCOMPARE(dialogs.shown()[0].defaultButton, 1);
        QCOMPARE(dialogs.shown()[0].title, QString());
        if (empty)
            QCOMPARE(dialogs.texts().value(1), m4(folder).text);
        // value(1) gives an empty entry if there was no second box, so a missing one fails the
        // comparison and does not read past the end.
        if (heldElsewhere) {
            QVERIFY2(dialogs.texts().value(1).startsWith(errorBox(jet::Err::CouldNotUse).text),
                     qPrintable(dialogs.texts().value(1)));
            QCOMPARE(dialogs.shown().value(1).title, t(2139));
        }
        QCOMPARE(dialogs.shown().size(), answers.size());
        QCOMPARE(dialogs.ended(), outcome == album::StartupOutcome::Ended);
        // Checked before the early return: the read-only mode is already set when the question is
        // answered No or the album cannot be held.
        QVERIFY(run.state.Lesemodus);
        if (outcome == album::StartupOutcome::Ended)
            return;

        // Yes: read-only, held by this program alone for the run.
        QVERIFY(run.surface.okEnabled);
        QVERIFY(run.surface.differenzenVisible);
        // The pointer is checked first because the next lines use it.
        QVERIFY(run.daoDb);
        QVERIFY(run.daoDb->isReadOnly());
        QVERIFY(run.daoDb->isExclusive());
        // isExclusive() is only what this program reports of itself; the other processes show that
        // the album really is closed to them, even for reading.
        OtherProcess reader;
        QCOMPARE(reader.hold(path, QStringLiteral("readonly")), jet::Err::CouldNotUse);
        OtherProcess writer;
        // A writer meets two obstacles, the exclusive hold and the missing write permission.
        // Either error is accepted, since the test does not depend on which is found first.
        const long writeError = writer.hold(path, QStringLiteral("shared"));
        QVERIFY2(writeError == jet::Err::CouldNotUse ||
                     writeError == jet::Err::CannotOpenForWriting,
                 qPrintable(QString::number(writeError)));
    }

    void listsAndUserDefinedColumnsAreRead() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        // The column is added before the start-up runs, so it must be found by reading the table
        // and not through anything the program already knows.
        execute(folder, QStringLiteral("ALTER TABLE Vadud ADD COLUMN [Fotograf] TEXT(50);"));
        addRecords(
            folder, 0,
            {record(1999, QStringLiteral("b.jpg"), QStringLiteral("Taufe"), QStringLiteral("Köln"),
                    QStringLiteral("Deutschland"), QStringLiteral("Eva"), QStringLiteral("SW"))});
        // No answers are queued, because a good album must come through without a box.
        ScriptedDialogs dialogs;
        StartupRun run;
        const album::StartupResult result = run.run(folder);
        QCOMPARE(result.outcome, album::StartupOutcome::Ready);
        // The record of 1999 is added after the one of 2004 yet stands first, so the list is
        // sorted and not in the order of entry.
        QCOMPARE(result.lists.TJahr, (QStringList{"1999", "2004"}));
        // The list starts with "*", which comes from neither record's value here, and then has the
        // two values in use.
        QCOMPARE(result.lists.TSWF, (QStringList{"*", "F", "SW"}));
        QCOMPARE(result.lists.TOrt, (QStringList{"Köln", "Rom"}));
        // Standard columns must not appear in this list. The name and the type stand at the same
        // position in two lists; the TEXT(50) column is reported as "10".
        QCOMPARE(run.state.ND.ListNutzerdefinierteFelder, QStringList{"Fotograf"});
        QCOMPARE(run.state.ND.ListDatenTyp, QStringList{"10"});
        // The set-up recordset is the hidden data control's.
        QVERIFY(run.adoRs);
        // The very same object is expected, not a second recordset with equal contents; this is
        // why ~StartupRun() clears the control's pointer first.
        QCOMPARE(run.Adodc1.Recordset, run.adoRs.get());
        QVERIFY(run.adoCn.isOpen());
        // The counterpart to readOnlyPath(): a writable album is opened for writing and shared, so
        // other programs are not kept out.
        QVERIFY(run.daoDb && !run.daoDb->isReadOnly() && !run.daoDb->isExclusive());
    }
};

int main(int argc, char** argv) {
    // OtherProcess needs this program to act as the second process. A result of 0 or more is that
    // role's exit code, and it returns before a QApplication or any test is set up.
    const int other = runOtherProcess();
    if (other >= 0)
        return other;
    QApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
