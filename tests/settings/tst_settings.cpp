/*
 * Checks how Module1 reads vadud.ini, settles the program's language from it and writes entries
 * back. A typical case puts a file in place with writeIni, reads it into a new Module1 through
 * started, and compares the fields or the bytes of the file. ScriptedDialogs stands in for message
 * boxes, so a case can tell a silent outcome from a reported one. Cases that touch the shared
 * settings::module1() put its language back for those that follow.
 */
#include "catalogue/textkatalog.h"
#include "nonroot.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using settings::Module1;
using settings::Program;

// Lets QTest store a Program in a data column, as languageAtStart does; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(settings::Program)

namespace {

// A missing file and an empty one both give an empty array, so cases that care about the
// difference ask QFile::exists instead.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// All cases run on one object and share dir, so a vadud.ini left by one case is still there for
// the next until writeIni replaces or removes it.
class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString ini() const { return dir.filePath("vadud.ini"); }
    // The content "-" means no file at all, which differs from an empty one. A failing QVERIFY in
    // here records the failure but returns only from this helper, not from the case that called
    // it.
    void writeIni(const QByteArray& content) {
        QFile::remove(ini());
        if (content == "-")
            return;
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // AppPath has to be set before reading, since the file is looked for there. The language is
    // only read here; settleLanguage is left to the caller. Each call gives an independent object,
    // so calling it again shows what is really on disk.
    Module1 started(Program program) {
        Module1 m(program);
        m.AppPath = dir.path();
        m.ReadVadudIniFile();
        return m;
    }

private Q_SLOTS:
    // Sprache becomes 3000 when the field before the first comma is a number equal to 1, however
    // it is spelt; PublicLanguage keeps the spelling, or stays empty when the field is no number.
    // So "1,5" is cut to "1" and gives 3000, while "1.5" stays whole, is a different number and
    // gives 0.
    void glL_data() {
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("publicLanguage");
        QTest::newRow("no file") << QByteArray("-") << 0 << "";
        QTest::newRow("no key") << QByteArray("[Global]\r\n") << 0 << "";
        QTest::newRow("1") << QByteArray("[Global]\r\nLanguage=1\r\n") << 3000 << "1";
        QTest::newRow(" 1 ,x") << QByteArray("[Global]\r\nLanguage= 1 ,x\r\n") << 3000 << "1";
        QTest::newRow("0") << QByteArray("[Global]\r\nLanguage=0\r\n") << 0 << "0";
        QTest::newRow("2") << QByteArray("[Global]\r\nLanguage=2\r\n") << 0 << "2";
        QTest::newRow("empty") << QByteArray("[Global]\r\nLanguage=\r\n") << 0 << "";
        QTest::newRow("abc") << QByteArray("[Global]\r\nLanguage=abc\r\n") << 0 << "";
        QTest::newRow("x") << QByteArray("[Global]\r\nLanguage=x\r\n") << 0 << "";
        QTest::newRow("leading zero") << QByteArray("[Global]\r\nLanguage=01\r\n") << 3000 << "01";
        QTest::newRow("decimal 1.0") << QByteArray("[Global]\r\nLanguage=1.0\r\n") << 3000 << "1.0";
        QTest::newRow("1,5 cut at the comma")
            << QByteArray("[Global]\r\nLanguage=1,5\r\n") << 3000 << "1";
        QTest::newRow("1.5 another number")
            << QByteArray("[Global]\r\nLanguage=1.5\r\n") << 0 << "1.5";
        QTest::newRow("trailing tab dropped by the reader")
            << QByteArray("[Global]\r\nLanguage=1\t\r\n") << 3000 << "1";
        // Unlike the trailing tab in the row above, a tab before the digit survives the reading,
        // and the field then counts as no number.
        QTest::newRow("inner tab") << QByteArray("[Global]\r\nLanguage=\"\t1\"\r\n") << 0 << "";
        QTest::newRow("inf is no number") << QByteArray("[Global]\r\nLanguage=inf\r\n") << 0 << "";
        QTest::newRow("only folder names")
            << QByteArray("[FolderNames]\r\nExportTargetFolder=/x\r\n") << 0 << "";
    }
    void glL() {
        QFETCH(QByteArray, file);
        QFETCH(int, sprache);
        QFETCH(QString, publicLanguage);
        writeIni(file);
        ScriptedDialogs script; // no box may show
        const Module1 m = started(Program::Pruvex);
        QCOMPARE(m.Sprache, sprache);
        QCOMPARE(m.PublicLanguage, publicLanguage);
        QVERIFY(!script.ended());
    }

    // The row "2" of glL starts from 0 and so cannot tell a language set to 0 from one left alone.
    // Starting from 3000 does. started() is no help here, because Sprache has to be set before the
    // file is read.
    void anotherNumberLeavesTheLanguage() {
        writeIni("[Global]\r\nLanguage=2\r\n");
        Module1 m(Program::Vadidiz);
        m.AppPath = dir.path();
        m.Sprache = 3000;
        m.ReadVadudIniFile();
        QCOMPARE(m.Sprache, 3000);
        QCOMPARE(m.PublicLanguage, QString("2"));
    }

    // The language each program settles on, by the content of vadud.ini.
    void languageAtStart_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Program>("program");
        QTest::addColumn<int>("sprache");
        const QList<std::pair<const char*, Program>> programs = {{"Vadud", Program::Vadud},
                                                                 {"Pruvex", Program::Pruvex},
                                                                 {"Vadidiz", Program::Vadidiz},
                                                                 {"Umtaxo", Program::Umtaxo},
                                                                 {"Sonavox", Program::Sonavox}};
        const QList<std::tuple<const char*, QByteArray, int>> files = {
            {"no file", "-", 0},
            {"x", "[Global]\r\nLanguage=x\r\n", 0},
            {"empty", "[Global]\r\nLanguage=\r\n", 0},
            {"2", "[Global]\r\nLanguage=2\r\n", 0},
            {"0", "[Global]\r\nLanguage=0\r\n", 0},
            {"1", "[Global]\r\nLanguage=1\r\n", 3000},
            {" 1 ,x", "[Global]\r\nLanguage= 1 ,x\r\n", 3000},
        };
        // Crosses five programs with seven files into 35 rows, named like "Vadud, no file".
        for (const auto& [name, program] : programs) {
            for (const auto& [fileName, content, sprache] : files)
                QTest::addRow("%s, %s", name, fileName) << content << program << sprache;
        }
    }
    void languageAtStart() {
        QFETCH(QByteArray, file);
        QFETCH(Program, program);
        QFETCH(int, sprache);
        writeIni(file);
        Module1 m = started(program);
        // Without a callback the file alone decides, for Vadud as for the others.
        m.settleLanguage();
        QCOMPARE(m.Sprache, sprache);
    }

    void vadudAsksTheAlbumOnlyWhenTheFileHoldsANumber_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no file") << QByteArray("-") << false;
        QTest::newRow("not a number") << QByteArray("[Global]\r\nLanguage=x\r\n") << false;
        QTest::newRow("0") << QByteArray("[Global]\r\nLanguage=0\r\n") << true;
        QTest::newRow("2") << QByteArray("[Global]\r\nLanguage=2\r\n") << true;
    }
    void vadudAsksTheAlbumOnlyWhenTheFileHoldsANumber() {
        QFETCH(QByteArray, file);
        QFETCH(bool, asked);
        writeIni(file);
        Module1 m = started(Program::Vadud);
        bool called = false;
        // The callback sets Sprache on m itself, and that value must outlast settleLanguage. For
        // "2" the file leaves 0, the callback makes it 3000, and 3000 is what remains. Without a
        // number in the file the callback is not run and the language stays 0.
        m.settleLanguage([&] {
            called = true;
            m.Sprache = 3000; // an English album
        });
        QCOMPARE(called, asked);
        QCOMPARE(m.Sprache, asked ? 3000 : 0);
    }

    void exportTargetFolder_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("/home/u/Export") << "/home/u/Export";
        // The comma ends the field, so ",B/C" is lost, and the blank before the comma goes too.
        QTest::newRow("comma cuts, blanks dropped") << QByteArray("/home/u/A ,B/C") << "/home/u/A";
        // At most 299 characters of a value are kept; the rest is cut off rather than the value
        // being rejected.
        QTest::newRow("400 characters") << QByteArray(400, 'd') << QString(299, 'd');
        QTest::newRow("empty") << QByteArray() << "";
    }
    void exportTargetFolder() {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        writeIni("[FolderNames]\r\nExportTargetFolder=" + value + "\r\n");
        QCOMPARE(started(Program::Vadud).PublicExportTargetFolder, expected);
        // Only Vadud reads it.
        QCOMPARE(started(Program::Pruvex).PublicExportTargetFolder, QString());
    }

    void writeGlLCreatesTheFile() {
        writeIni("-");
        Module1 m = started(Program::Vadud);
        QVERIFY(!QFile::exists(ini())); // reading never creates it
        m.WriteGlL("1");
        QCOMPARE(readAll(ini()), QByteArray("[Global]\r\nLanguage=1\r\n"));
        // The whole file is compared, so a second Language line added beside the first would fail
        // here.
        m.WriteGlL("0");
        QCOMPARE(readAll(ini()), QByteArray("[Global]\r\nLanguage=0\r\n"));
    }

    void writeExportFolderKeepsGlobal() {
        writeIni("[Global]\r\n");
        Module1 m = started(Program::Vadud);
        m.WriteExportTargetFolder("/media/usb/Export");
        // The missing section is added after the existing text, which stays as it was.
        QCOMPARE(
            readAll(ini()),
            QByteArray("[Global]\r\n[FolderNames]\r\nExportTargetFolder=/media/usb/Export\r\n"));
        m.WriteGlL("1");
        // Read anew from disk, so neither check below can be met by values that m still holds. The
        // language now goes into a section that is no longer the last one, and the folder entry
        // after it has to survive.
        Module1 again = started(Program::Vadud);
        QCOMPARE(again.PublicExportTargetFolder, QString("/media/usb/Export"));
        QCOMPARE(again.Sprache, 3000);
    }

    // Any folder name comes back as it was written; one that the file cannot
    // hold is not written, and a message says so.
    void exportFolderComesBackAsWritten() {
        writeIni("[Global]\r\nLanguage=0\r\n");
        Module1 m = started(Program::Vadud);
        // Holds a blank and characters outside Latin-1, which a one-byte encoding of that kind
        // would lose on the way to the file and back.
        const QString folder = QString::fromUtf8("/home/łukasz/Zdjęcia €");
        m.WriteExportTargetFolder(folder);
        QCOMPARE(started(Program::Vadud).PublicExportTargetFolder, folder);

        const QByteArray before = readAll(ini());
        ScriptedDialogs script;
        script.answer(platform::Answer::Ok);
        // A line feed would end the entry in the middle of the name, since an entry takes one
        // line. The write is refused as a whole: the bytes stay the same, and one message names
        // the file and the rejected folder.
        m.WriteExportTargetFolder("/home/a\nb");
        QCOMPARE(readAll(ini()), before);
        QCOMPARE(script.texts(), QStringList{settings::text(2037) + m.IniDatei + "\r\n/home/a\nb"});
        QVERIFY(!script.ended());
    }

    // A link or a folder planted under the file's name: nothing is written
    // through it (what a link points to keeps every byte, a dangling one
    // makes no file), and a message says why.
    void aNameTakenByALinkOrFolderIsNotWritten_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("link to a file outside") << "link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("folder") << "folder";
    }
    void aNameTakenByALinkOrFolderIsNotWritten() {
        QFETCH(QString, planted);
        // Clears the name first, as neither a link nor a folder can be made where a file already
        // exists.
        writeIni("-");
        QTemporaryDir outside;
        const QString target = outside.filePath("fremd.ini");
        const QByteArray content("[Global]\r\nLanguage=0\r\n");
        // Both link rows point at the same target; they differ only in whether it exists. For
        // "dangling" it is not created, so its later appearance would mean the write followed the
        // link.
        if (planted == "link") {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        if (planted == "folder")
            QVERIFY(QDir().mkdir(ini()));
        else
            QVERIFY(QFile::link(target, ini()));
        Module1 m = started(Program::Vadud);
        ScriptedDialogs script;
        script.answer(platform::Answer::Ok);
        m.WriteGlL("1");
        QCOMPARE(script.texts(), QStringList{m.IniDatei + " " + settings::text(2474)});
        QVERIFY(!script.ended());
        if (planted == "link")
            QCOMPARE(readAll(target), content);
        else if (planted == "dangling")
            QVERIFY(!QFile::exists(target));
        // The planted item must be gone before the next case, because dir is shared and writeIni's
        // QFile::remove does not remove a folder. The checks count too: rmdir succeeds only on an
        // empty folder, and isSymLink shows that the link was not replaced by a plain file.
        if (planted == "folder") {
            QVERIFY(QDir().rmdir(ini()));
        } else {
            QVERIFY(QFileInfo(ini()).isSymLink());
            QVERIFY(QFile::remove(ini()));
        }
    }

    void failedWriteIsSilent() {
        QTemporaryDir closed;
        // Takes away write permission but leaves reading and entering, for other users as well, so
        // that only creating the file fails. Such permissions do not hold root back, hence
        // runAsNonRoot below.
        QFile::setPermissions(closed.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
        const int result = runAsNonRoot([&] {
            ScriptedDialogs script;
            Module1 m(Program::Vadud);
            m.AppPath = closed.path();
            m.ReadVadudIniFile();
            // Differs from the "0" written next, so the check at the end shows that WriteGlL
            // leaves Sprache alone.
            m.Sprache = 3000;
            m.WriteGlL("0");
            m.WriteExportTargetFolder("/x");
            const bool quiet = script.shown().isEmpty() && !script.ended();
            // The outcome travels as the return value, 0 for success, and is compared outside the
            // lambda.
            return quiet && m.Sprache == 3000 && !QFile::exists(m.IniDatei) ? 0 : 1;
        });
        QCOMPARE(result, 0);
        QFile::setPermissions(closed.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void getParameterWalksTheFields() {
        ScriptedDialogs script;
        Module1 m;
        // The commas are the 4th, 7th and 10th characters, and pos counts from 1. Every field
        // needs its closing comma, the last one included. After the third call pos is 11, one past
        // the end of the ten characters.
        const QString zeile = " a ,b\t, c,";
        qint16 pos = 1;
        QString field;
        QVERIFY(m.GetParameter(field, pos, zeile, "x.ini"));
        QCOMPARE(field, QString("a"));
        QVERIFY(m.GetParameter(field, pos, zeile, "x.ini"));
        QCOMPARE(field, QString("b\t")); // tabs are not removed
        QVERIFY(m.GetParameter(field, pos, zeile, "x.ini"));
        QCOMPARE(field, QString("c"));
        QCOMPARE(pos, qint16(zeile.size() + 1));
        QVERIFY(script.shown().isEmpty());
    }

    void commaErrorShowsItsMessageAndEnds_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("message");
        QTest::newRow("German") << 0
                                << QString::fromUtf8("Kommafehler in Datei /a/vadud.ini\r\n"
                                                     "fehlerhafte Zeile: abc\r\n");
        QTest::newRow("English")
            << 3000 << QString("Comma error in file/a/vadud.ini\r\nincorrect line:abc\r\n");
    }
    void commaErrorShowsItsMessageAndEnds() {
        QFETCH(int, sprache);
        QFETCH(QString, message);
        // The message takes its language from the shared settings object, not from the local m
        // below, so the language is switched there and put back after the call.
        const int before = settings::module1().Sprache;
        settings::module1().Sprache = sprache;
        ScriptedDialogs script;
        script.answer(platform::Answer::Ok);
        Module1 m;
        qint16 pos = 1;
        QString field = "unchanged";
        // "abc" has no comma to close the field, so the call returns false and leaves field as it
        // was.
        QVERIFY(!m.GetParameter(field, pos, "abc", "/a/vadud.ini"));
        settings::module1().Sprache = before;
        QCOMPARE(field, QString("unchanged"));
        // A failed QCOMPARE leaves the case, so shown()[0] below is not reached with an empty
        // list.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, message);
        QCOMPARE(script.shown()[0].icon, platform::Icon::Critical);
        QCOMPARE(script.shown()[0].buttons, platform::Buttons::Ok);
        // The end of the program is requested once, with code 0. Under ScriptedDialogs the call
        // still returns, which is why GetParameter also has to report the failure by its result.
        QCOMPARE(script.ends(), QList<int>{0});
    }

    // The language is looked up at each call: the same number, 1023, gives "Jahr" and then "year"
    // as soon as the shared Sprache changes.
    void textFollowsTheLanguage() {
        auto& m = settings::module1();
        const int before = m.Sprache;
        m.Sprache = 0;
        QCOMPARE(settings::text(1023), QString("Jahr"));
        m.Sprache = Textkatalog::EnglishOffset;
        QCOMPARE(settings::text(1023), QString("year"));
        m.Sprache = before;
    }
};

} // namespace

// No window system is needed, as the boxes are scripted. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
