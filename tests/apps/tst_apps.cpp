/*
 * Runs the built programs as child processes and compares their exit code, their standard output
 * and the files they leave with what is expected. The tests that start a program prepare a
 * temporary album folder, with a demo album or a vadud.ini where the case needs one, and pass it
 * to runFromAlbum, which gives back the output and exit code as a Run. The two sound file tests
 * run vadud-demoalbum alone and read the files it wrote. Test methods share no state, as each
 * makes its own temporary folder.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

struct Run {
    QString out;
    // Stays -1 whenever runFromAlbum gives up early, so a program that could not be started, hung
    // or crashed fails the comparison with 0.
    int exitCode = -1;
};

// Starts a program from a symlink in an album folder, as users install them.
Run runFromAlbum(const QString& program, const QString& album) {
    // VADUD_BIN_DIR has to be a string literal set by the build, since QStringLiteral takes
    // nothing else.
    const QString exe = QStringLiteral(VADUD_BIN_DIR) + '/' + program;
    const QString link = album + '/' + program;
    // QFile::link does not replace an existing file, so an old link has to go first. That there is
    // none is the normal case, hence the unchecked result.
    QFile::remove(link);
    if (!QFile::link(exe, link))
        return {};
    QProcess process;
    // setProcessEnvironment replaces the whole environment, so the additions go on top of a copy
    // of the test's own.
    auto env = QProcessEnvironment::systemEnvironment();
    // Lets the programs with windows run on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VADUD_SMOKE_TEST", "1");
    // What the program keeps per user (settings, trash, run-time files)
    // stays in folders of this run: a second copy of the test running at
    // once shares none of them, and the user's own are left alone.
    QTemporaryDir user;
    if (!user.isValid())
        return {};
    // Each variable's name also serves as its folder's name below user.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = user.filePath(QString::fromLatin1(name));
        // Access for the owner alone is what the XDG rules demand of the run-time folder; the
        // other two get the same.
        if (!QDir().mkdir(folder) ||
            !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return {};
        env.insert(QString::fromLatin1(name), folder);
    }
    process.setProcessEnvironment(env);
    // The album is neither the working directory nor an argument: the path of the link is what
    // leads the program to it.
    process.setWorkingDirectory(QDir::tempPath());
    process.start(link, {});
    // False after 60 seconds, but also when the program did not start at all. A crash is sorted
    // out separately, because the exit code means nothing then.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Trimming drops the final line end, so the tests compare bare text; tabs between the fields
    // stay.
    return {QString::fromUtf8(process.readAllStandardOutput()).trimmed(), process.exitCode()};
}

// A demo album in folder, as vadud-demoalbum makes it.
bool makeDemoAlbum(const QString& folder, bool english = false) {
    QProcess make;
    QStringList args;
    if (english)
        args << "--english";
    // The option, if there is one, comes before the folder: "--english <folder>" or just
    // "<folder>".
    make.start(QStringLiteral(VADUD_BIN_DIR) + "/vadud-demoalbum", args << folder);
    return make.waitForFinished(60000) && make.exitCode() == 0;
}

// Opened without the Text flag, so the \r\n in the test data reaches the disk byte for byte.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A missing file and an empty one both give an empty array; where the difference matters, the
// tests ask QFile::exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each program with the vadud.ini of its album folder.
class AppsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithItsCaptionAndLanguage_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("ini"); // "-": no file
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("sprache");
        const QList<std::pair<const char*, const char*>> programs = {
            {"pruvex", "Pruvex"},
            {"vadidiz", "WENDRIK Vadidiz"},
            {"umtaxo", "Umtaxo"},
            {"sonavox", "Wav/Mid/MP3/Wma Player"}};
        // Four rows for each of the four programs, 16 in all. Of the ini contents only Language=1
        // leads to 3000; a missing file and an unreadable number give 0, just as Language=0 does.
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
        // The maintenance and the rename program work on an album: they need
        // one to start, in the language of vadud.ini.
        if (program == "pruvex" || program == "umtaxo")
            QVERIFY(makeDemoAlbum(album.path(), sprache != 0));
        // Written before the start, since the program is expected to pick its language from this
        // file.
        if (ini != "-")
            writeFile(album.filePath("vadud.ini"), ini);
        const Run run = runFromAlbum(program, album.path());
        QCOMPARE(run.exitCode, 0);
        // The program reports caption and language number separated by a tab, for example
        // "Umtaxo", tab, "3000" for the English row.
        QCOMPARE(run.out, caption + '\t' + QString::number(sprache));
    }

    // Vadud takes its language from the album whenever vadud.ini holds a
    // number, writes it back, and shows the search form in that language.
    void vadudSettlesTheLanguageFromTheAlbum_data() {
        QTest::addColumn<bool>("englishAlbum");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("sprache");
        // The exact bytes expected in vadud.ini after the run; "-" means that the file must not
        // exist.
        QTest::addColumn<QByteArray>("iniAfter");
        const QString german =
            QString::fromUtf8("WENDRIK Lumivo - Formulieren Sie die Such-Kriterien");
        const QString english = "WENDRIK Lumivo - enter the search criteria";
        // Album and ini disagree on purpose in the first two rows: only then does the result show
        // which of them wins. Here Language=1 has to become Language=0 and the reported number 0.
        QTest::newRow("German album, ini says English")
            << false << QByteArray("[Global]\r\nLanguage=1\r\n") << german << 0
            << QByteArray("[Global]\r\nLanguage=0\r\n");
        QTest::newRow("English album, ini says German")
            << true << QByteArray("[Global]\r\nLanguage=0\r\n") << english << 3000
            << QByteArray("[Global]\r\nLanguage=1\r\n");
        QTest::newRow("German album, no ini: nothing written")
            << false << QByteArray("-") << german << 0 << QByteArray("-");
    }
    void vadudSettlesTheLanguageFromTheAlbum() {
        QFETCH(bool, englishAlbum);
        QFETCH(QByteArray, ini);
        QFETCH(QString, caption);
        QFETCH(int, sprache);
        QFETCH(QByteArray, iniAfter);
        QTemporaryDir dir;
        // A folder that is not there yet, which vadud-demoalbum has to make.
        const QString album = dir.filePath("album");
        QVERIFY(makeDemoAlbum(album, englishAlbum));
        if (ini != "-")
            writeFile(album + "/vadud.ini", ini);
        const Run run = runFromAlbum("vadud", album);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, caption + '\t' + QString::number(sprache));
        // Absence is asked for directly, as readFile could not tell a missing file from an empty
        // one.
        if (iniAfter == "-")
            QVERIFY(!QFile::exists(album + "/vadud.ini"));
        else
            QCOMPARE(readFile(album + "/vadud.ini"), iniAfter);
    }

    void pruvexWithoutAlbumSaysSoAndEnds() {
        QTemporaryDir album;
        const Run run = runFromAlbum("pruvex", album.path());
        // A missing album is reported in the output, not by the exit code, which stays 0.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString::fromUtf8("box\tPruvex\tDie Datei  ") + album.path() +
                              QString::fromUtf8("/vadud.mdb  ist nicht vorhanden"));
    }

    void vadudWithoutAlbumSaysSoAndEnds() {
        QTemporaryDir album;
        const Run run = runFromAlbum("vadud", album.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString::fromUtf8("box\tWENDRIK Lumivo\tDie Datei  ") + album.path() +
                              QString::fromUtf8("/vadud.mdb  ist nicht vorhanden"));
        // Looking for the album must not create an empty one.
        QVERIFY(!QFile::exists(album.filePath("vadud.mdb")));
    }

    void umtaxoWithoutAlbumSaysSoAndEnds() {
        QTemporaryDir album;
        const Run run = runFromAlbum("umtaxo", album.path());
        QCOMPARE(run.exitCode, 0);
        // The expected text ends in a bar, not a blank, because runFromAlbum trims the output.
        QCOMPARE(run.out, QString::fromUtf8("box\tDas Programm wird beendet.\tDie Datei  ") +
                              album.path() +
                              QString::fromUtf8("/vadud.mdb | wurde nicht gefunden. |"));
        QVERIFY(!QFile::exists(album.filePath("vadud.mdb")));
    }

    // The demo's sound files, for the audio player: each a PCM WAV file
    // whose chunk sizes add up to the file, a second or more, not silent.
    void demoAlbumHasSoundFiles() {
        QTemporaryDir dir;
        QVERIFY(makeDemoAlbum(dir.filePath("album")));
        const QDir musik(dir.filePath("album/Musik"));
        const QStringList files = musik.entryList(QDir::Files, QDir::Name);
        // Sorted by name and compared as a whole, so an additional file fails as well as a missing
        // one.
        QCOMPARE(files, QStringList({"Dreiklang.wav", "Glocke.wav", "Tonleiter.wav"}));
        for (const QString& name : files) {
            const QByteArray wav = readFile(musik.filePath(name));
            // The header takes 44 bytes: 12 for RIFF, 24 for the format chunk, 8 for the head of
            // the data chunk. Checked first, because the fixed offsets below read without a bounds
            // check.
            QVERIFY2(wav.size() > 44, qPrintable(name));
            const auto u32 = [&](int at) {
                return qFromLittleEndian<quint32>(wav.constData() + at);
            };
            const auto u16 = [&](int at) {
                return qFromLittleEndian<quint16>(wav.constData() + at);
            };
            QCOMPARE(wav.left(4), QByteArray("RIFF"));
            // The RIFF size leaves out its own first 8 bytes: a file of 1044 bytes has to say 1036
            // here.
            QCOMPARE(u32(4), quint32(wav.size() - 8));
            QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
            // A format chunk of 16 bytes from offset 20 puts the data chunk at 36, which the later
            // offsets rely on.
            QCOMPARE(u32(16), 16u);
            QCOMPARE(u16(20), 1u); // PCM
            const quint16 channels = u16(22), bits = u16(34), frame = u16(32);
            const quint32 rate = u32(24);
            // Bytes per second. With 2 channels of 16 bits a frame has 4 bytes, so a rate of 8000
            // would give 32000.
            QCOMPARE(u32(28), rate * frame);
            QCOMPARE(frame, quint16(channels * bits / 8));
            QCOMPARE(wav.mid(36, 4), QByteArray("data"));
            QCOMPARE(u32(40), quint32(wav.size() - 44));
            QVERIFY2(u32(40) >= rate * frame, qPrintable(name + " is shorter than a second"));
            // 128 is the zero line of unsigned 8-bit samples; at least half the bytes having that
            // value counts as silence.
            QVERIFY2(wav.mid(44).count(char(128)) < wav.size() / 2,
                     qPrintable(name + " is silent"));
        }
    }

    // For a demo album made without them, --sounds writes the missing sound
    // files and keeps a file that is there.
    void demoSoundsAddedWithoutReplacingAFile() {
        QTemporaryDir album;
        QVERIFY(QDir(album.path()).mkpath("Musik"));
        // Not a WAV file, so that an overwritten one would show at once.
        writeFile(album.filePath("Musik/Glocke.wav"), "eigene Datei");
        QProcess make;
        make.start(QStringLiteral(VADUD_BIN_DIR) + "/vadud-demoalbum", {"--sounds", album.path()});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        QCOMPARE(readFile(album.filePath("Musik/Glocke.wav")), QByteArray("eigene Datei"));
        QVERIFY(readFile(album.filePath("Musik/Dreiklang.wav")).startsWith("RIFF"));
        QVERIFY(readFile(album.filePath("Musik/Tonleiter.wav")).startsWith("RIFF"));
        // --sounds adds the sound files only and makes no album around them.
        QVERIFY(!QFile::exists(album.filePath("vadud.mdb")));
    }
};

} // namespace

// The test itself needs no GUI application, as windows belong to the child processes. The moc file
// is included below because the class is declared in this source file.
QTEST_GUILESS_MAIN(AppsTest)
#include "tst_apps.moc"
