/*
 * Tests how the program finds its folder, how it joins its arguments into one command line, and
 * how its end is passed to a handler. The folder test builds a small tree with an executable and a
 * link to it; the end test collects the codes its handler receives. Both the current folder and
 * the end handler are global to the process, so each is put back after use.
 */
#include "tests.h"

#include "dialogs/program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programFolder() {
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin");
        const QString album = dir.filePath("album");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(album));
        // An empty file is enough, since the program is never started; only its path matters.
        QFile exe(bin + "/vadud");
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        QVERIFY(QFile::link(bin + "/vadud", album + "/vadud"));

        // A symlink in the album folder serves that album: not resolved.
        QCOMPARE(platform::programFolder(album + "/vadud", bin + "/vadud"), album);
        QCOMPARE(platform::programFolder(bin + "/vadud", bin + "/vadud"), bin);
        // Started through PATH: argv[0] has no folder, the executable's counts.
        QCOMPARE(platform::programFolder("vadud", bin + "/vadud"), bin);
        // Relative to the current folder, cleaned.
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The relative path starts at the current folder, and the "album/.." part is removed from
        // the result.
        QCOMPARE(platform::programFolder("./album/../album/vadud", bin + "/vadud"), album);
        QDir::setCurrent(before);
        // A program directly under the root gives "/", not an empty text.
        QCOMPARE(platform::programFolder("/vadud", "/vadud"), QString("/"));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << true << "";
        QTest::newRow("write") << QStringList{"/write"} << true << "/WRITE";
        QTest::newRow("joined by blanks")
            << QStringList{"a b.jpg", "c.jpg"} << false << "a b.jpg c.jpg";
        QTest::newRow("umlauts upper-cased")
            << QStringList{"bär"} << true << QString::fromUtf8("BÄR");
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, upper);
        QFETCH(QString, expected);
        QCOMPARE(platform::commandLine(arguments, upper), expected);
    }

    void endCallsTheInstalledHandlerAndReturns() {
        QList<int> codes;
        // With a handler installed, End returns to its caller, so both calls run; without an
        // argument the code is 0.
        platform::setEndHandler([&](int code) { codes << code; });
        platform::End();
        platform::End(3);
        platform::setEndHandler({});
        QCOMPARE(codes, (QList<int>{0, 3}));
    }
};

} // namespace

std::unique_ptr<QObject> newProgramTest() {
    return std::make_unique<ProgramTest>();
}

#include "tst_program.moc"
