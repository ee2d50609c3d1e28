#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each program started from a symlink in an album folder, as users install
// them, with the vadud.ini of that folder.
class AppsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithItsCaptionAndLanguage_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("ini");  // "-": no file
        QTest::addColumn<QString>("caption"); // %1: the album folder
        QTest::addColumn<int>("sprache");
        const QList<std::pair<const char*, const char*>> programs = {
            {"vadud", "Lumivo-%1"},
            {"pruvex", "Pruvex"},
            {"vadidiz", "WENDRIK Vadidiz"},
            {"umtaxo", "Umtaxo"},
            {"sonavox", "Wav/Mid/MP3/Wma Player"}};
        for (const auto& [program, caption] : programs) {
            QTest::addRow("%s, no vadud.ini", program)
                << program << QByteArray("-") << caption << 0;
            QTest::addRow("%s, English", program)
                << program << QByteArray("[Global]\r\nLanguage=1\r\n") << caption << 3000;
            QTest::addRow("%s, German", program)
                << program << QByteArray("[Global]\r\nLanguage=0\r\n") << caption << 0;
            QTest::addRow("%s, not a number", program)
                << program << QByteArray("[Global]\r\nLanguage=x\r\n") << caption << 0;
        }
    }
    void startsWithItsCaptionAndLanguage() {
        QFETCH(QString, program);
        QFETCH(QByteArray, ini);
        QFETCH(QString, caption);
        QFETCH(int, sprache);

        QTemporaryDir album;
        const QString exe = QStringLiteral(VADUD_BIN_DIR) + '/' + program;
        QVERIFY(QFile::exists(exe));
        const QString link = album.filePath(program);
        QVERIFY(QFile::link(exe, link));
        if (ini != "-") {
            QFile f(album.filePath("vadud.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }

        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VADUD_SMOKE_TEST", "1");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::tempPath());
        process.start(link, {});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        const QString expected = (caption.contains("%1") ? caption.arg(album.path()) : caption) +
                                 '\t' + QString::number(sprache);
        QCOMPARE(out, expected);
    }
};

} // namespace

QTEST_GUILESS_MAIN(AppsTest)
#include "tst_apps.moc"
