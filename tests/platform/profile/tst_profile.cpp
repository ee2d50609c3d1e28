/*
 * Checks the reading and writing of INI files through getPrivateProfileString and
 * writePrivateProfileString. The tests put exact bytes on disk, call one of the two functions and
 * compare the text returned or the bytes left in the file, so encoding, line ends and the order of
 * entries are all pinned down. Most tests share one path in a temporary folder, so a test has to
 * write or remove that file before it relies on its content. Writing is also checked by reading
 * back, which ties the quoting and encoding of the two functions together.
 */
#include "nonroot.h"
#include "profile/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the comparisons
// here expect content that is not empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY needs a function that returns void. When it fails it leaves this helper alone: the test
// is marked as failed but its next lines still run. The file is closed on return, so the content
// is complete before the profile functions open it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ProfileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath("vadud.ini"); }

private Q_SLOTS:
    // The default text in read() is empty, so an expected "" covers a key that was not found as
    // well as a key with no value.
    void read_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QByteArray("[Global]\r\nLanguage=1\r\n") << "Global"
                               << "Language"
                               << "1";
        QTest::newRow("names without case") << QByteArray("[GLOBAL]\nlanguage=1\n") << "global"
                                            << "LANGUAGE"
                                            << "1";
        // Blanks go around the section name, the key and the value, but the one inside "1 ,x"
        // stays.
        QTest::newRow("blanks around key and value")
            << QByteArray("[ Global ]\n  Language =  1 ,x  \n") << "Global"
            << "Language"
            << "1 ,x";
        // Quotes protect blanks at the ends: one pair is taken off and what it holds is kept as it
        // is.
        QTest::newRow("quoted value") << QByteArray("[A]\nk=\" a \"\n") << "A"
                                      << "k"
                                      << " a ";
        QTest::newRow("first duplicate wins") << QByteArray("[A]\nk=1\nk=2\n") << "A"
                                              << "k"
                                              << "1";
        // The search must end with the section; k belongs to [B] and may not be found for [A].
        QTest::newRow("key of another section") << QByteArray("[B]\nk=1\n[A]\nj=2\n") << "A"
                                                << "k"
                                                << "";
        // A section may be continued further down. The search skips k=2 in [B] and goes on to the
        // second [A], where it finds 3.
        QTest::newRow("section appears twice")
            << QByteArray("[A]\nj=1\n[B]\nk=2\n[A]\nk=3\n") << "A"
            << "k"
            << "3";
        QTest::newRow("comment is no key") << QByteArray("[A]\n;k=1\n") << "A"
                                           << "k"
                                           << "";
        // The line is split at its first equals sign; later ones belong to the value.
        QTest::newRow("equals sign in value") << QByteArray("[A]\nk=a=b\n") << "A"
                                              << "k"
                                              << "a=b";
        // The bytes 80, 96 and 9C are €, – and œ in code page 1252 but control characters in
        // Latin-1, so a Latin-1 decoder would fail here.
        QTest::newRow("Windows 1252 text")
            << QByteArray("[A]\nk=M\xfcnchen \x80 \x96 \x9c\n") << "A"
            << "k" << QString::fromUtf8("München € – œ");
        // The literal is split after \x99 because the c of "cia" is a hex digit and would be taken
        // into the escape. The same goes for the d in the next row.
        QTest::newRow("UTF-8 file") << QByteArray("[A]\nk=Zdj\xc4\x99"
                                                  "cia \xe2\x82\xac\n")
                                    << "A"
                                    << "k" << QString::fromUtf8("Zdjęcia €");
        // The mark has to be skipped, or the first line would not begin with a bracket and the
        // section would be missed.
        QTest::newRow("UTF-8 file with byte order mark")
            << QByteArray("\xef\xbb\xbf[A]\nk=\xc5\x81\xc3\xb3"
                          "d\xc5\xba\n")
            << "A"
            << "k" << QString::fromUtf8("Łódź");
        // C3 BC alone would be ü in UTF-8, but the lone FC after it is not valid, so the whole
        // file is read as 1252 and the pair turns into Ã¼. The encoding is chosen for the file,
        // not for a character.
        QTest::newRow("broken UTF-8 is 1252") << QByteArray("[A]\nk=\xc3\xbc\xfc\n") << "A"
                                              << "k" << QString::fromUtf8("Ã¼ü");
        QTest::newRow("no final line break") << QByteArray("[A]\nk=v") << "A"
                                             << "k"
                                             << "v";
        QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << "A"
                                     << "k"
                                     << "";
    }
    // The returned count is the length of the text in characters, without a closing zero.
    void read() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeBytes(path(), file);
        QString buffer;
        const int count = platform::getPrivateProfileString(section, key, "", buffer, 300, path());
        QCOMPARE(buffer, expected);
        QCOMPARE(count, expected.size());
    }

    // Blanks at the end of the default are dropped: "dflt" and its two blanks come back as four
    // characters. The old content of the buffer must be replaced too.
    void missingFileGivesDefault() {
        QString buffer = "old";
        const int count = platform::getPrivateProfileString("A", "k", "dflt  ", buffer, 300,
                                                            dir.filePath("none.ini"));
        QCOMPARE(buffer, QString("dflt"));
        QCOMPARE(count, 4);
    }

    // A size of 300 leaves room for 299 characters, as one place is kept for the closing zero of
    // the Windows function.
    void longValueIsCutToBufferSize() {
        writeBytes(path(), "[Global]\nLanguage=" + QByteArray(400, 'x') + "\n");
        QString buffer;
        QCOMPARE(platform::getPrivateProfileString("Global", "Language", "", buffer, 300, path()),
                 299);
        QCOMPARE(buffer, QString(299, 'x'));
    }

    // Neither file has a sensible shape, so the checks are about limits rather than meaning.
    void hostileFilesReadWithoutCrash() {
        QByteArray garbage;
        // The factor 7919 is odd, so 256 steps in a row give each byte value once, zeros and line
        // ends among them.
        for (int i = 0; i < 1 << 16; ++i)
            garbage.append(char((i * 7919) & 0xff));
        writeBytes(path(), garbage);
        QString buffer;
        platform::getPrivateProfileString("Global", "Language", "", buffer, 300, path());
        QVERIFY(buffer.size() < 300);

        // The value is 4 MiB long. It is cut to 299 characters, and the section behind it must
        // still be found.
        writeBytes(path(), "[Global]\nLanguage=" + QByteArray(4 << 20, 'y') + "\n[B]\nk=1\n");
        QCOMPARE(platform::getPrivateProfileString("Global", "Language", "", buffer, 300, path()),
                 299);
        QCOMPARE(platform::getPrivateProfileString("B", "k", "", buffer, 300, path()), 1);
    }

    // The expected bytes are those of the whole file, so a row also shows what must not change.
    void write_data() {
        QTest::addColumn<QByteArray>("before"); // "-" : no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("creates the file") << QByteArray("-") << "Global"
                                          << "Language"
                                          << "1" << QByteArray("[Global]\r\nLanguage=1\r\n");
        // The key takes the caller's spelling and loses its blanks, while the section keeps the
        // spelling of the file. Comment line and neighbours stay in their places.
        QTest::newRow("replaces in place, keeps the rest")
            << QByteArray("; my notes\r\n[Global]\r\nOther=x\r\nlanguage = 0 \r\nMore=y\r\n")
            << "GLOBAL"
            << "Language"
            << "1" << QByteArray("; my notes\r\n[Global]\r\nOther=x\r\nLanguage=1\r\nMore=y\r\n");
        QTest::newRow("adds a section, keeps the other")
            << QByteArray("[Global]\r\n") << "FolderNames"
            << "ExportTargetFolder"
            << "/x/y" << QByteArray("[Global]\r\n[FolderNames]\r\nExportTargetFolder=/x/y\r\n");
        // The new key goes before the blank line, which stays as the gap between the two sections.
        QTest::newRow("adds the key at the end of its section")
            << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n") << "A"
            << "n"
            << "3" << QByteArray("[A]\r\nk=1\r\nn=3\r\n\r\n[B]\r\nj=2\r\n");
        QTest::newRow("LF file comes back with CR LF") << QByteArray("[A]\nk=1\n") << "A"
                                                       << "k"
                                                       << "2" << QByteArray("[A]\r\nk=2\r\n");
        // Ü, – and € each have a single byte in 1252: DC, 96 and 80. The literal is split because
        // b is a hex digit.
        QTest::newRow("written in code page 1252")
            << QByteArray("-") << "A"
            << "k" << QString::fromUtf8("Fotos Überall – 5 €")
            << QByteArray("[A]\r\nk=Fotos \xdc"
                          "berall \x96 5 \x80\r\n");
        // The letter ł has no byte in 1252, so the file is converted as a whole: the ü already
        // there changes from FC to C3 BC. Without that the file would mix two encodings. No byte
        // order mark is added.
        QTest::newRow("beyond 1252: the file becomes UTF-8")
            << QByteArray("[A]\r\nj=J\xfcrgen\r\n") << "A"
            << "k" << QString::fromUtf8("/home/łukasz")
            << QByteArray("[A]\r\nj=J\xc3\xbcrgen\r\nk=/home/\xc5\x82ukasz\r\n");
        // Without quotes the reader would strip the blanks.
        QTest::newRow("blanks at the ends are quoted")
            << QByteArray("-") << "A"
            << "k"
            << " x " << QByteArray("[A]\r\nk=\" x \"\r\n");
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // An earlier row leaves its file behind, and the rows marked "-" need to start without
        // one.
        QFile::remove(path());
        if (before != "-")
            writeBytes(path(), before);
        QVERIFY(platform::writePrivateProfileString(section, key, value, path()));
        QCOMPARE(readAll(path()), after);
        QString buffer;
        platform::getPrivateProfileString(section, key, "", buffer, 300, path());
        QCOMPARE(buffer, value);
    }

    // Whatever is written reads back exactly, and so does every other entry
    // of the file, whichever encoding the file had.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("before"); // holds [Andere] Wer=Jürgen € in its encoding
        QTest::addColumn<QString>("value");
        // The same entry in three forms: 1252 bytes, UTF-8, and UTF-8 with a mark. The FC makes
        // the first one invalid as UTF-8.
        const QByteArray windows("[Global]\r\nLanguage=1\r\n[Andere]\r\nWer=J\xfcrgen \x80\r\n");
        const QByteArray utf8("[Andere]\nWer=J\xc3\xbcrgen \xe2\x82\xac\n");
        const QByteArray bom = "\xef\xbb\xbf" + utf8;
        // In 1252 the text Ã© is the bytes C3 A9, which are also é in UTF-8, so it shows a wrong
        // guess at the encoding. Values with quotes of their own must survive the reader taking
        // off a pair, and the emoji needs two UTF-16 units.
        const struct {
            const char* name;
            QString value;
        } values[] = {
            {"1252 characters", QString::fromUtf8("C:\\Bilder\\Jürgen – 50 € „Ü“")},
            {"outside 1252", QString::fromUtf8("/home/łukasz/Zdjęcia €")},
            {"1252 bytes that read as UTF-8", QString::fromUtf8("Ã©")},
            {"outside the basic plane", QString::fromUtf8("Urlaub \U0001F600")},
            {"blanks at the ends", QStringLiteral("  C:\\Fotos\t ")},
            {"double quotes", QStringLiteral("\"x\"")},
            {"single quotes", QStringLiteral("'x'")},
            {"one quote", QStringLiteral("\"x")},
            {"plain", QStringLiteral("/media/usb")},
        };
        // Three files with nine values give 27 rows, and the row name tells which pair failed.
        for (const auto& [file, fileName] :
             {std::pair{windows, "Windows-made"}, std::pair{utf8, "UTF-8 by hand"},
              std::pair{bom, "UTF-8 with BOM"}})
            for (const auto& v : values)
                QTest::addRow("%s, %s", fileName, v.name) << file << v.value;
    }
    void roundTrip() {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        writeBytes(path(), before);
        QVERIFY(platform::writePrivateProfileString("FolderNames", "ExportTargetFolder", value,
                                                    path()));
        QString buffer;
        platform::getPrivateProfileString("FolderNames", "ExportTargetFolder", "", buffer, 300,
                                          path());
        QCOMPARE(buffer, value);
        // The write may have changed the encoding of the file, so the entry that was not touched
        // is read again.
        platform::getPrivateProfileString("Andere", "Wer", "", buffer, 300, path());
        QCOMPARE(buffer, QString::fromUtf8("Jürgen €"));
        // A file that came with a byte order mark must keep it.
        if (before.startsWith("\xef\xbb\xbf"))
            QVERIFY(readAll(path()).startsWith("\xef\xbb\xbf"));
    }

    // What cannot be stored as it is is refused, and the file stays as it was.
    void unstorableIsRefused_data() {
        // A line break would end the entry and turn the rest into a line of its own, and a lone
        // surrogate has no valid encoding. The key "k=j" would read back as key k with the value
        // "j=1".
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line feed") << "A"
                                   << "k"
                                   << "a\nb";
        QTest::newRow("carriage return") << "A"
                                         << "k"
                                         << "a\r";
        QTest::newRow("NUL") << "A"
                             << "k" << QString(QChar(0));
        QTest::newRow("lone surrogate") << "A"
                                        << "k" << QString(QChar(0xD800));
        QTest::newRow("a new line in the section") << "A]\n[B"
                                                   << "k"
                                                   << "1";
        QTest::newRow("equals sign in the key") << "A"
                                                << "k=j"
                                                << "1";
    }
    void unstorableIsRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before("[A]\r\nk=1\r\n");
        writeBytes(path(), before);
        // Keeps the table honest: unless the key or the section is the reason for the refusal, the
        // value itself must count as unstorable.
        QVERIFY(!platform::profileValueStorable(value) || key.contains('=') ||
                section.contains('\n'));
        QVERIFY(!platform::writePrivateProfileString(section, key, value, path()));
        QCOMPARE(readAll(path()), before);
    }

    // A file larger than a settings file can be is not rewritten: a rewrite
    // would keep only what was read of it.
    void aHugeFileIsNotCutShort() {
        const QByteArray head("[Global]\r\nLanguage=0\r\n");
        writeBytes(path(), head);
        // One byte more than 64 MiB, 67108865 in all. The resize fills the file up behind the
        // head, so no such amount has to be written here.
        const qint64 size = 64 * 1024 * 1024 + 1;
        QVERIFY(QFile::resize(path(), size));
        QVERIFY(!platform::writePrivateProfileString("Global", "Language", "1", path()));
        // Size and first bytes show that the file was left alone without loading it whole.
        QCOMPARE(QFileInfo(path()).size(), size);
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(head.size()), head);
    }

    // Permission bits do not hold back root, so the writes are made through runAsNonRoot. A
    // temporary folder is closed to other users at first, which is why they are given rights to it
    // here.
    void writeToProtectedFileFailsAndKeepsIt() {
        QTemporaryDir open;
        QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::WriteOther |
                                               QFile::ExeOther);
        const QString file = open.filePath("vadud.ini");
        writeBytes(file, "[Global]\r\nLanguage=0\r\n");
        // The folder stays writable, so a new file could be put in place of the old one. The write
        // must fail all the same, because the file itself is read-only.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther);
        const int result = runAsNonRoot([&] {
            return platform::writePrivateProfileString("Global", "Language", "1", file) ? 1 : 0;
        });
        QCOMPARE(result, 0);
        QCOMPARE(readAll(file), QByteArray("[Global]\r\nLanguage=0\r\n"));

        // A protected folder: the file cannot be created.
        QTemporaryDir closed;
        QFile::setPermissions(closed.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
        const QString none = closed.filePath("vadud.ini");
        QCOMPARE(runAsNonRoot([&] {
                     return platform::writePrivateProfileString("A", "k", "1", none) ? 1 : 0;
                 }),
                 0);
        QVERIFY(!QFile::exists(none));
        // The owner gets the right to write back so that the temporary folder can be removed.
        QFile::setPermissions(closed.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace

// Nothing here draws, so the tests run without a display.
QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
