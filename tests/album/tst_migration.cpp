// The one-time migration that puts the marker column in front of an old
// album: consent and the ways it stops, the rebuilt tables with every record,
// and a failure anywhere leaving the album as it was.

#include "album/markermigration.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/error.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "tabledump.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::Answer;

namespace {

// Runs the album migration against real database files in a temporary folder, with the answers to
// its message boxes scripted in advance. Before each test a fresh old-style album and its side
// file are built, so no test sees what another one did. The tests dump tables or take a snapshot
// first, run the migration, then compare the boxes shown and the files left behind. A successful
// run is compared with the old dump plus a marker cell; a stopped or failed one must leave the
// same tables, rows and bytes. The executable can also start in a second role, as the process that
// holds the album open.
const QString kCrLf = QStringLiteral("\r\n");

// The album table as it was before the marker column, with a user-defined
// column added later.
const char* const kOldColumns =
    "Jahr LONG, Situation TEXT(255), Ort TEXT(255), Land TEXT(255), Personen TEXT(255), "
    "Dateiname TEXT(255), SWF TEXT(255), Kommentar MEMO, DateinameKurz TEXT(255), "
    "DDatum DATETIME, BreitePixel LONG, HoehePixel LONG";
// The %1 is the table and %2 the thirteen values: the twelve old columns and Anlass. Both are
// filled by one arg() call with two arguments, so a percent sign inside the values would not be
// taken for a place marker.
const char* const kOldInsert = "INSERT INTO %1 (Jahr, Situation, Ort, Land, Personen, Dateiname, "
                               "SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, HoehePixel, "
                               "Anlass) VALUES (%2)";
// Raw strings keep the backslashes of the paths as they stand. Several rows span two source lines;
// simplified() later turns each break and its indentation into one space, and would also shorten
// runs of spaces inside a quoted value.
const char* const kOldRows[] = {
    // Two records of one file name.
    R"(2004, "Geburtstag", "München", "Deutschland", "Anna Ben", "+:\2004\a.jpg", "F",
       "Kerzen", "a.jpg", #5/17/2004#, 640, 480, "Feier")",
    R"(2004, "Geburtstag", "Köln", "Deutschland", "Anna", "+:\2004\a.jpg", "SW", Null,
       "a.jpg", #5/18/2004#, 800, 600, Null)",
    // One name in two spellings: the same name for the engine.
    R"(2005, "Urlaub", "Graz", "Österreich", "Ben", "+:\2005\B.JPG", "F", "Berge",
       "B.JPG", #7/1/2005#, 1024, 768, "Reise")",
    R"(2005, "Urlaub", "Graz", "Österreich", "Ben", "+:\2005\b.jpg", "FV", Null,
       "b.jpg", #7/2/2005#, 320, 240, Null)",
    // Records without a file name.
    R"(2006, "ohne Datei", "Zürich", "Schweiz", Null, Null, Null, "kein Name", Null, Null,
       Null, Null, "Notiz")",
    R"(Null, Null, Null, Null, Null, "", Null, Null, "", Null, Null, Null, Null)",
    R"(2007, "Hochzeit", "Wien", "Österreich", "Clara Dora", "+:\2007\c.gif", "F", "Tanz",
       "c.gif", #9/9/2007#, 400, 300, "Fest")",
};

// An album made before the marker column existed, in folder, with its side
// file $vadud.mdb as the user made it by copying.
void makeOldAlbum(const QString& folder) {
    const QString path = folder + QStringLiteral("/vadud.mdb");
    // The schema made here already has the new layout, so both album tables are dropped and built
    // again by hand without Merker. The other tables stay as created.
    albumdb::createAlbumDatabase(path, 0);
    auto db = jet::Database::open(path);
    db->execute(QStringLiteral("DROP TABLE Vadud"));
    db->execute(QStringLiteral("DROP TABLE Vadud_ErsterTreffer"));
    db->execute(QStringLiteral("CREATE TABLE Vadud (%1)").arg(QLatin1String(kOldColumns)));
    db->execute(QStringLiteral("CREATE INDEX Vadud_Dateiname ON Vadud (Dateiname)"));
    // Anlass is added after the table exists and therefore stands last, which is also its place in
    // the insert statement.
    db->execute(QStringLiteral("ALTER TABLE Vadud ADD COLUMN [Anlass] TEXT(50);"));
    db->execute(
        QStringLiteral("CREATE TABLE Vadud_ErsterTreffer (%1)").arg(QLatin1String(kOldColumns)));
    db->execute(QStringLiteral("ALTER TABLE Vadud_ErsterTreffer ADD COLUMN [Anlass] TEXT(50);"));
    for (const char* row : kOldRows)
        db->execute(QString::fromLatin1(kOldInsert)
                        .arg(QStringLiteral("Vadud"), QString::fromUtf8(row).simplified()));
    // Only the first row goes into this table. After a migration it must hold all seven, so a
    // table that was merely given a new column would not pass.
    db->execute(QString::fromLatin1(kOldInsert)
                    .arg(QStringLiteral("Vadud_ErsterTreffer"),
                         QString::fromUtf8(kOldRows[0]).simplified()));
    // The album is closed before it is copied, so that the copy is taken from a file no connection
    // of this function still holds.
    db->close();
    QFile::copy(path, folder + QStringLiteral("/$vadud.mdb"));
}

// What the migrated table must hold: Merker (Yes/No) first, then the old
// columns, and every old row with the marker No.
TableDump migrated(const TableDump& old) {
    TableDump want;
    // The dump writes a column as name and type, joined by a colon, and a cell in the same manner.
    // A marker of No is therefore expected as the cell qlonglong:0.
    want.columns << QStringLiteral("Merker:%1").arg(jet::FieldType::Boolean) << old.columns;
    for (const QStringList& row : old.rows)
        want.rows << (QStringList{QStringLiteral("qlonglong:0")} + row);
    // Rows are compared by position, so the expected ones are sorted. Each starts with the same
    // marker cell, which leaves the order to the old cells behind it.
    std::sort(want.rows.begin(), want.rows.end());
    return want;
}

class MigrationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Counts the calls of the callback handed to the migration. A completed run must make exactly
    // one; a run that stops before the rebuild must make none.
    int m_closed = 0;

    QString folder() const { return m_dir->path(); }
    QString album() const { return folder() + QStringLiteral("/vadud.mdb"); }
    QString sideFile() const { return folder() + QStringLiteral("/$vadud.mdb"); }
    QString shown(const QString& path) const { return QDir::toNativeSeparators(path); }

    // The callback captures this test object, so the migration must not outlive it. The tests run
    // it as a temporary and keep no copy.
    album::MarkerMigration migration(bool lesemodus = false) {
        return album::MarkerMigration(folder(), lesemodus, [this] { ++m_closed; });
    }
    // The question is put together from four texts, and 2211 stands before 2206: the order is that
    // of the box, not of the numbers.
    static QString consentText() {
        return settings::text(2204) + kCrLf + settings::text(2205) + kCrLf + settings::text(2211) +
               kCrLf + settings::text(2206);
    }
    // A failed comparison in here returns from this helper only. The test is marked as failed, but
    // its function goes on with the next line.
    static void checkConsentBox(const ScriptedDialogs::Shown& box) {
        QCOMPARE(box.text, consentText());
        QCOMPARE(box.buttons, platform::Buttons::YesNo);
        QCOMPARE(box.defaultButton, 1);
        QCOMPARE(box.icon, platform::Icon::None);
        QCOMPARE(box.title, QString());
    }
    // The album's file, tables and rows before a migration that must not
    // change it.
    struct Snapshot {
        QByteArray bytes;
        QStringList tables;
        TableDump album;
        TableDump firstMatch;
    };
    // The values are given in the order of the struct's members, so a new member has to be added
    // at the same place in both.
    Snapshot snapshot() const {
        return {fileBytes(album()), tableNames(album()), dumpTable(album(), "Vadud"),
                dumpTable(album(), "Vadud_ErsterTreffer")};
    }
    void checkUnchanged(const Snapshot& before) const {
        // Rows and schema first: they tell more than differing bytes.
        QCOMPARE(tableNames(album()), before.tables);
        QCOMPARE(dumpTable(album(), "Vadud"), before.album);
        QCOMPARE(dumpTable(album(), "Vadud_ErsterTreffer"), before.firstMatch);
        // QVERIFY is enough for the bytes: by now the tables have been compared, and printing
        // parts of a binary file would explain nothing.
        QVERIFY(fileBytes(album()) == before.bytes);
        // A journal file left beside the album counts as a change too, even when the album's own
        // bytes are equal.
        QVERIFY(!QFile::exists(album() + QStringLiteral("-journal")));
    }

private Q_SLOTS:
    void initTestCase() {
        settings::module1().Sprache = 0;
        // The tests compare boxes with texts from the same source. If that source were empty,
        // empty would equal empty and the comparisons would prove nothing.
        QVERIFY(!settings::text(2204).isEmpty());
    }
    void init() {
        // Replacing the pointer deletes the folder of the previous test. It has to come before
        // makeOldAlbum(), since folder() reads it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_closed = 0;
        makeOldAlbum(folder());
        // makeOldAlbum() ignores the result of the copy, so a failed copy is caught here and not
        // as a puzzling box in a test.
        QVERIFY(QFile::exists(sideFile()));
    }
    // Runs after a failed test as well. The injector may hold references to locals of a test that
    // returned early, so it must be gone before another statement is executed.
    void cleanup() {
        jet::setFailureInjector({});
        platform::setMousePointer(platform::Pointer::Default);
    }

    void yesMigratesEveryRecord() {
        const TableDump old = dumpTable(album(), "Vadud");
        // Makes sure the old album really holds its seven rows; the later comparison would also
        // hold for two empty tables.
        QCOMPARE(old.rows.size(), int(std::size(kOldRows)));
        const QByteArray oldSideFile = fileBytes(sideFile());
        ScriptedDialogs script;
        // The answers are queued before the run, in the order of the boxes: Yes to the question,
        // Ok to the closing message.
        script.answer(Answer::Yes).answer(Answer::Ok);
        migration().run();

        QCOMPARE(script.shown().size(), 2);
        checkConsentBox(script.shown().at(0));
        QCOMPARE(script.shown().at(1).text, settings::text(2207));
        QCOMPARE(script.shown().at(1).buttons, platform::Buttons::Ok);
        // One end is expected on every route where this is checked: after success, after a stop
        // and after a failure.
        QCOMPARE(script.ends().size(), 1);
        QCOMPARE(m_closed, 1);
        QVERIFY(platform::mousePointerIsDefault());

        const TableDump want = migrated(old);
        QCOMPARE(dumpTable(album(), "Vadud"), want);
        QCOMPARE(dumpTable(album(), "Vadud_ErsterTreffer"), want);
        const QStringList tables = tableNames(album());
        QVERIFY(!tables.contains(QStringLiteral("NeuVadud"), Qt::CaseInsensitive));
        // The scratch table holds every name once, without case.
        QCOMPARE(dumpTable(album(), "Temp_Haken").rows.size(), 4);

        // The side file is a fresh copy of the migrated album.
        QVERIFY(fileBytes(sideFile()) != oldSideFile);
        QCOMPARE(dumpTable(sideFile(), "Vadud"), want);

        // The marker check of the next start passes.
        auto db = jet::Database::open(album());
        QVERIFY(db->tableDef(QStringLiteral("Vadud")).fields.first().name == "Merker");
    }

    // The inner block lets go of its database handle before the migration opens the album. SELECT
    // INTO creates its target, so a NeuVadud that was still there would stand in the way of the
    // rebuild.
    void leftoverOfAnInterruptedRunIsDropped() {
        {
            auto db = jet::Database::open(album());
            db->execute(QStringLiteral("SELECT Vadud.* INTO NeuVadud FROM Vadud;"));
        }
        const TableDump old = dumpTable(album(), "Vadud");
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        migration().run();
        QCOMPARE(script.texts().last(), settings::text(2207));
        QCOMPARE(dumpTable(album(), "Vadud"), migrated(old));
        QVERIFY(!tableNames(album()).contains(QStringLiteral("NeuVadud"), Qt::CaseInsensitive));
    }

    // Ways the migration stops before it touches the album.
    void stopsBeforeTheRebuild_data() {
        QTest::addColumn<bool>("lesemodus");
        QTest::addColumn<int>("consent");      // the answer to the question
        QTest::addColumn<QString>("sideFile"); // "ok", "missing", "protected"
        QTest::addColumn<QString>("second");   // the second box: 2210, 2311, "" for none

        QTest::newRow("No") << false << int(Answer::No) << "ok"
                            << "";
        // Read-only mode is looked at after the question: Yes leads to the second box, while No in
        // the next row ends without one.
        QTest::newRow("Lesemodus") << true << int(Answer::Yes) << "ok"
                                   << "album 2210";
        QTest::newRow("Lesemodus, No") << true << int(Answer::No) << "ok"
                                       << "";
        QTest::newRow("$vadud.mdb missing") << false << int(Answer::Yes) << "missing"
                                            << "side 2311";
        QTest::newRow("$vadud.mdb write-protected") << false << int(Answer::Yes) << "protected"
                                                    << "side 2210";
    }
    void stopsBeforeTheRebuild() {
        QFETCH(bool, lesemodus);
        QFETCH(int, consent);
        QFETCH(QString, sideFile);
        QFETCH(QString, second);
        // The side file is removed or protected before the snapshot and the bytes are taken, so
        // that this preparation is not mistaken for a change. The local sideFile hides the method,
        // hence this->.
        if (sideFile == "missing")
            QVERIFY(QFile::remove(this->sideFile()));
        if (sideFile == "protected")
            QVERIFY(makeWriteProtected(this->sideFile()));
        const QByteArray sideBytes = fileBytes(this->sideFile());
        const Snapshot before = snapshot();

        ScriptedDialogs script;
        script.answer(Answer(consent));
        if (!second.isEmpty())
            script.answer(Answer::Ok);
        migration(lesemodus).run();

        QCOMPARE(script.ends().size(), 1);
        // No answer may be left over, which shows that each expected box really came.
        QCOMPARE(script.pendingAnswers(), 0);
        checkConsentBox(script.shown().at(0));
        QString want;
        if (second == "album 2210")
            want = shown(album()) + kCrLf + settings::text(2210);
        else if (second == "side 2210")
            want = shown(this->sideFile()) + kCrLf + settings::text(2210);
        else if (second == "side 2311")
            want = shown(this->sideFile()) + kCrLf + settings::text(2311) + kCrLf +
                   settings::text(2212);
        QCOMPARE(script.shown().size(), want.isEmpty() ? 1 : 2);
        if (!want.isEmpty()) {
            QCOMPARE(script.shown().at(1).text, want);
            QCOMPARE(script.shown().at(1).buttons, platform::Buttons::Ok);
        }
        QCOMPARE(m_closed, 0);
        checkUnchanged(before);
        QCOMPARE(fileBytes(this->sideFile()), sideBytes);
        // For a missing file the comparison of bytes says little, so its existence is checked as
        // well: the migration must not create it.
        QCOMPARE(QFile::exists(this->sideFile()), sideFile != "missing");
    }

    // A failure at any statement of the rebuild: the album stays as it was
    // and the message names the statement.
    void failingStatementLeavesTheAlbum_data() {
        QTest::addColumn<int>("index"); // into statements()
        QTest::addColumn<int>("occurrence");
        const QStringList statements = album::MarkerMigration::statements();
        // The rows come from the migration's own list, so a statement added there is tested
        // without a change here. For the last one, the part of the list before it holds the same
        // text once, which gives occurrence 2; the first gives 1.
        for (int i = 0; i < statements.size(); ++i) {
            // The first and the last statement have the same text.
            const int occurrence = statements.mid(0, i).count(statements.at(i)) + 1;
            QTest::addRow("%d %s", i, qPrintable(statements.at(i))) << i << occurrence;
        }
    }
    void failingStatementLeavesTheAlbum() {
        QFETCH(int, index);
        QFETCH(int, occurrence);
        const QString statement = album::MarkerMigration::statements().at(index);
        int seen = 0;
        // The counter rises only for a matching statement, and the failure comes on one match
        // alone. With occurrence 2 the first match passes and the second fails.
        jet::setFailureInjector(
            [&](const QString& sql) { return sql == statement && ++seen == occurrence; });
        const Snapshot before = snapshot();
        const QByteArray sideBytes = fileBytes(sideFile());
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        migration().run();
        jet::setFailureInjector({});

        // Proves that the chosen statement was reached; otherwise the test could pass without any
        // failure having been injected.
        QVERIFY(seen >= occurrence);
        QCOMPARE(script.ends().size(), 1);
        QCOMPARE(script.shown().size(), 2);
        // Only the first drop is forgiven. The last statement has the same text but must undo the
        // whole rebuild, which is why the index decides here and not the text.
        if (index == 0) {
            // A leftover that cannot be dropped is no failure.
            QCOMPARE(script.shown().at(1).text, settings::text(2207));
            QCOMPARE(dumpTable(album(), "Vadud"), migrated(before.album));
            return;
        }
        const QString prefix = album::MarkerMigration::errorText(statement) +
                               QStringLiteral("Errornumber=%1").arg(jet::Err::InjectedFailure) +
                               kCrLf + QStringLiteral("Errortext=");
        const QString text = script.shown().at(1).text;
        // The text must go on after the prefix, so an empty error description fails the test.
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
        // For a statement ending in a semicolon the message must quote it without that semicolon;
        // for the others the condition holds at once.
        QVERIFY(!statement.endsWith(u';') || !text.contains(QStringLiteral(";'")));
        QCOMPARE(script.shown().at(1).buttons, platform::Buttons::Ok);
        QVERIFY(platform::mousePointerIsDefault());
        checkUnchanged(before);
        // The side file may be replaced only after a complete rebuild, so a failure must leave the
        // old copy.
        QCOMPARE(fileBytes(sideFile()), sideBytes);
    }

    void errorTextsNameTheStatement_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("text");
        QTest::newRow("b") << "DELETE * FROM Temp_Haken;"
                           << "Error on 'DELETE * FROM Temp_Haken'";
        QTest::newRow("e") << "DROP TABLE Vadud"
                           << "Error on 'DROP TABLE Vadud'";
        QTest::newRow("g") << "SELECT NeuVadud.* INTO Vadud FROM NeuVadud;"
                           << "Error on 'SELECT NeuVadud.* INTO Vadud FROM NeuVadud'";
    }
    void errorTextsNameTheStatement() {
        QFETCH(QString, statement);
        QFETCH(QString, text);
        // Ties each sample to the real list, so that a reworded statement fails here and the
        // expected text is not checked for something no longer run.
        QVERIFY(album::MarkerMigration::statements().contains(statement));
        QCOMPARE(album::MarkerMigration::errorText(statement), text);
    }

    void anotherProgramHoldingTheAlbum() {
        const Snapshot before = snapshot();
        OtherProcess other;
        QCOMPARE(other.hold(album()), 0L);
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        migration().run();
        // The album is released before the snapshot is compared, since that comparison opens and
        // reads it again.
        other.release();

        QCOMPARE(script.ends().size(), 1);
        QCOMPARE(script.shown().size(), 2);
        const QString text = script.shown().at(1).text;
        // The earlier statements get through while the album is held, and dropping Vadud is the
        // first to be refused. What they had already done must be undone too.
        QVERIFY2(text.startsWith(QStringLiteral("Error on 'DROP TABLE Vadud'Errornumber=%1\r\n"
                                                "Errortext=")
                                     .arg(jet::Err::CouldNotUse)),
                 qPrintable(text));
        checkUnchanged(before);
    }

    // An English album without its marker column has no German scratch table:
    // the second statement fails and nothing changes.
    void englishAlbumStopsUnchanged() {
        // Throws away the album made by init() and starts in an empty folder. The language setting
        // stays 0, so the boxes are still German.
        m_dir = std::make_unique<QTemporaryDir>();
        albumdb::createAlbumDatabase(album(), 3000);
        {
            auto db = jet::Database::open(album());
            db->execute(QStringLiteral("DROP TABLE EVadud"));
            db->execute(QStringLiteral("CREATE TABLE EVadud (year LONG, filename TEXT(255))"));
            db->execute(QStringLiteral("INSERT INTO EVadud VALUES (2001, \"+:\\x.jpg\")"));
        }
        // Without a side file the run would stop at the message about the missing file and never
        // reach the statements.
        QFile::copy(album(), sideFile());
        const QByteArray bytes = fileBytes(album());
        const TableDump rows = dumpTable(album(), "EVadud");
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        migration().run();
        QCOMPARE(script.ends().size(), 1);
        QVERIFY2(script.texts().last().startsWith(
                     QStringLiteral("Error on 'DELETE * FROM Temp_Haken'Errornumber=")),
                 qPrintable(script.texts().last()));
        QCOMPARE(dumpTable(album(), "EVadud"), rows);
        QVERIFY(fileBytes(album()) == bytes);
    }
};

} // namespace

int main(int argc, char** argv) {
    // A code of zero or more means that this process was started in the second role and has
    // finished. The check comes before QApplication, so that role needs no user interface.
    if (const int code = runOtherProcess(); code >= 0)
        return code;
    QApplication app(argc, argv);
    MigrationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_migration.moc"
