#include "nonroot.h"
#include "profile/profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        QTest::newRow("blanks around key and value")
            << QByteArray("[ Global ]\n  Language =  1 ,x  \n") << "Global"
            << "Language"
            << "1 ,x";
        QTest::newRow("quoted value") << QByteArray("[A]\nk=\" a \"\n") << "A"
                                      << "k"
                                      << " a ";
        QTest::newRow("first duplicate wins") << QByteArray("[A]\nk=1\nk=2\n") << "A"
                                              << "k"
                                              << "1";
        QTest::newRow("key of another section") << QByteArray("[B]\nk=1\n[A]\nj=2\n") << "A"
                                                << "k"
                                                << "";
        QTest::newRow("section appears twice")
            << QByteArray("[A]\nj=1\n[B]\nk=2\n[A]\nk=3\n") << "A"
            << "k"
            << "3";
        QTest::newRow("comment is no key") << QByteArray("[A]\n;k=1\n") << "A"
                                           << "k"
                                           << "";
        QTest::newRow("equals sign in value") << QByteArray("[A]\nk=a=b\n") << "A"
                                              << "k"
                                              << "a=b";
        QTest::newRow("Latin-1 text") << QByteArray("[A]\nk=M\xfc"
                                                    "nchen\n")
                                      << "A"
                                      << "k" << QString::fromUtf8("München");
        QTest::newRow("UTF-8 read byte by byte") << QByteArray("[A]\nk=\xc3\xbc\n") << "A"
                                                 << "k" << QString::fromLatin1("\xc3\xbc");
        QTest::newRow("no final line break") << QByteArray("[A]\nk=v") << "A"
                                             << "k"
                                             << "v";
        QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << "A"
                                     << "k"
                                     << "";
    }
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

    void missingFileGivesDefault() {
        QString buffer = "old";
        const int count = platform::getPrivateProfileString("A", "k", "dflt  ", buffer, 300,
                                                            dir.filePath("none.ini"));
        QCOMPARE(buffer, QString("dflt"));
        QCOMPARE(count, 4);
    }

    void longValueIsCutToBufferSize() {
        writeBytes(path(), "[Global]\nLanguage=" + QByteArray(400, 'x') + "\n");
        QString buffer;
        QCOMPARE(platform::getPrivateProfileString("Global", "Language", "", buffer, 300, path()),
                 299);
        QCOMPARE(buffer, QString(299, 'x'));
    }

    void hostileFilesReadWithoutCrash() {
        QByteArray garbage;
        for (int i = 0; i < 1 << 16; ++i)
            garbage.append(char((i * 7919) & 0xff));
        writeBytes(path(), garbage);
        QString buffer;
        platform::getPrivateProfileString("Global", "Language", "", buffer, 300, path());
        QVERIFY(buffer.size() < 300);

        writeBytes(path(), "[Global]\nLanguage=" + QByteArray(4 << 20, 'y') + "\n[B]\nk=1\n");
        QCOMPARE(platform::getPrivateProfileString("Global", "Language", "", buffer, 300, path()),
                 299);
        QCOMPARE(platform::getPrivateProfileString("B", "k", "", buffer, 300, path()), 1);
    }

    void write_data() {
        QTest::addColumn<QByteArray>("before"); // "-" : no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("creates the file") << QByteArray("-") << "Global"
                                          << "Language"
                                          << "1" << QByteArray("[Global]\r\nLanguage=1\r\n");
        QTest::newRow("replaces in place, keeps the rest")
            << QByteArray("; my notes\r\n[Global]\r\nOther=x\r\nlanguage = 0 \r\nMore=y\r\n")
            << "GLOBAL"
            << "Language"
            << "1" << QByteArray("; my notes\r\n[Global]\r\nOther=x\r\nLanguage=1\r\nMore=y\r\n");
        QTest::newRow("adds a section, keeps the other")
            << QByteArray("[Global]\r\n") << "FolderNames"
            << "ExportTargetFolder"
            << "/x/y" << QByteArray("[Global]\r\n[FolderNames]\r\nExportTargetFolder=/x/y\r\n");
        QTest::newRow("adds the key at the end of its section")
            << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n") << "A"
            << "n"
            << "3" << QByteArray("[A]\r\nk=1\r\nn=3\r\n\r\n[B]\r\nj=2\r\n");
        QTest::newRow("LF file comes back with CR LF") << QByteArray("[A]\nk=1\n") << "A"
                                                       << "k"
                                                       << "2" << QByteArray("[A]\r\nk=2\r\n");
        QTest::newRow("written as Latin-1") << QByteArray("-") << "A"
                                            << "k" << QString::fromUtf8("Fotos Überall€")
                                            << QByteArray("[A]\r\nk=Fotos \xdc"
                                                          "berall?\r\n");
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QFile::remove(path());
        if (before != "-")
            writeBytes(path(), before);
        QVERIFY(platform::writePrivateProfileString(section, key, value, path()));
        QCOMPARE(readAll(path()), after);
        QString buffer;
        platform::getPrivateProfileString(section, key, "", buffer, 300, path());
        QCOMPARE(buffer, QString::fromLatin1(value.toLatin1()));
    }

    void writeToProtectedFileFailsAndKeepsIt() {
        QTemporaryDir open;
        QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::WriteOther |
                                               QFile::ExeOther);
        const QString file = open.filePath("vadud.ini");
        writeBytes(file, "[Global]\r\nLanguage=0\r\n");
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
        QFile::setPermissions(closed.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace

QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
