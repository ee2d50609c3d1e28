// The per-user registry store: typed values that come back as written, keys
// with their keys above and below, one file per root key under
// $XDG_CONFIG_HOME, a file that cannot be read left alone, and writers that
// do not lose each other's changes.
#include "configfolder.h"
#include "registry/registry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <thread>

namespace registry = platform::registry;
using registry::Root;
using registry::Value;

// Lets Value be a column of test data. It has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(registry::Value)

namespace {

// Three parts, so creating it also tests the keys above it. The tests start without it because the
// store is new.
const QString key = QStringLiteral("Software\\Tessaline\\Tessarune");

QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RegistryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryConfigFolder> m_config;
    QString userFile() const { return m_config->path() + "/vadud/registry/HKEY_CURRENT_USER.json"; }

private Q_SLOTS:
    // A fresh configuration folder for each test function and data row, so no test sees keys of
    // another.
    void init() { m_config = std::make_unique<TemporaryConfigFolder>(); }
    void cleanup() { m_config.reset(); }

    // Every type comes back with its bytes, through the file. The file
    // shows a value readably where that gives back the same bytes.
    void valuesComeBackAsWritten_data() {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("inFile"); // the value's line in the file
        // Builds a value from raw bytes, so that data can be made that does not fit its type.
        const auto v = [](quint32 type, const QByteArray& data) { return Value{type, data}; };
        QTest::newRow("text with umlauts") << registry::textValue(QString::fromUtf8("Bäume €"))
                                           << QString::fromUtf8("\"value\": \"Bäume €\"");
        // JSON doubles a backslash, and the C++ literal doubles it once more: four here are two in
        // the file.
        QTest::newRow("text to expand")
            << registry::textValue("C:\\%TEMP%\\x.jpg", registry::Type::ExpandSz)
            << "\"value\": \"C:\\\\%TEMP%\\\\x.jpg\"";
        QTest::newRow("number") << registry::dwordValue(4) << "\"value\": 4";
        // The first byte is the highest: 1 * 256 + 2 = 258. Read the other way round it would be
        // 33619968.
        QTest::newRow("big-endian number")
            << v(registry::Type::DwordBigEndian, QByteArray("\x00\x00\x01\x02", 4))
            << "\"value\": 258";
        // The length is given because the zero byte would end a plain C string.
        QTest::newRow("bytes") << v(registry::Type::Binary, QByteArray("\x00\xff\x10", 3))
                               << "\"hex\": \"00ff10\"";
        QTest::newRow("texts") << v(registry::Type::MultiSz, QByteArray("a\0\0b\0\0", 6))
                               << "\"value\": [";
        // A readable "abc" would come back with a closing zero added, so the bytes are written as
        // hex instead.
        QTest::newRow("text without its zero")
            << v(registry::Type::Sz, "abc") << "\"hex\": \"616263\"";
        // The last zero is the closing one and is left out of the text; the one inside is kept as
        // an escape.
        QTest::newRow("text with a zero inside")
            << v(registry::Type::Sz, QByteArray("a\0b\0", 4)) << "\"value\": \"a\\u0000b\"";
        // A number needs four bytes, so these three cannot be shown as one.
        QTest::newRow("number of three bytes")
            << v(registry::Type::Dword, "\x01\x02\x03") << "\"hex\": \"010203\"";
        QTest::newRow("type of no name") << v(11, QByteArray(8, '\x7f')) << "\"type\": 11";
        QTest::newRow("nothing") << v(registry::Type::None, {}) << "\"hex\": \"\"";
    }
    // The check goes both through the interface and through the text of the file. The value is set
    // as "Wert" and asked for as "wert", since names ignore case.
    void valuesComeBackAsWritten() {
        QFETCH(Value, value);
        QFETCH(QString, inFile);
        QVERIFY(registry::createKey(Root::CurrentUser, key));
        QVERIFY(registry::setValue(Root::CurrentUser, key, "Wert", value));
        QCOMPARE(registry::value(Root::CurrentUser, key, "wert"), std::optional(value));
        const QString file = QString::fromUtf8(fileContent(userFile()));
        QVERIFY2(file.contains(inFile), qPrintable(file));
        // Written again from what was read: the same file.
        QVERIFY(registry::setValue(Root::CurrentUser, key, "WERT", value));
        QCOMPARE(QString::fromUtf8(fileContent(userFile())), file);
    }

    void keysAboveAndBelow() {
        const auto root = Root::CurrentUser;
        QVERIFY(!registry::keyExists(root, key));
        // Setting a value does not create its key; that has to be done first.
        QVERIFY(!registry::setValue(root, key, "x", registry::dwordValue(1)));
        QVERIFY(registry::createKey(root, key));
        // createKey made the keys above as well, and they are found whatever the case.
        QVERIFY(registry::keyExists(root, "SOFTWARE\\tessaline"));
        QVERIFY(registry::keyExists(root, ""));
        // Written in small letters, "software" joins the key already there, so the root still
        // lists one key, in its first spelling.
        QVERIFY(registry::createKey(root, "software\\Other"));
        QCOMPARE(registry::subkeyNames(root, "Software"), QStringList({"Tessaline", "Other"}));
        QCOMPARE(registry::subkeyNames(root, ""), QStringList{"Software"});
        // A missing key gives no list at all, while a key without entries gives an empty one. The
        // value names below make the same distinction.
        QCOMPARE(registry::subkeyNames(root, "Missing"), std::nullopt);

        QVERIFY(registry::setValue(root, key, "MaxCount", registry::dwordValue(4)));
        QVERIFY(registry::setValue(root, key, "Count", registry::dwordValue(0)));
        // Replaces the 4 by 6 in the existing entry, which keeps its place and its spelling
        // "MaxCount".
        QVERIFY(registry::setValue(root, key, "maxcount", registry::dwordValue(6)));
        QCOMPARE(registry::valueNames(root, key), QStringList({"MaxCount", "Count"}));
        QCOMPARE(registry::valueNames(root, "Software\\Other"), QStringList());
        QCOMPARE(registry::valueNames(root, "Software\\Missing"), std::nullopt);
        QCOMPARE(registry::value(root, key, "MaxCount")->data, registry::dwordValue(6).data);

        // A key with keys below it, a missing key and the root key stay.
        QVERIFY(!registry::deleteKey(root, "Software"));
        QVERIFY(!registry::deleteKey(root, "Software\\Missing"));
        QVERIFY(!registry::deleteKey(root, ""));
        QVERIFY(registry::deleteValue(root, key, "COUNT"));
        // The name was deleted one line above in other letters, so the second attempt finds
        // nothing and says so.
        QVERIFY(!registry::deleteValue(root, key, "Count"));
        QCOMPARE(registry::value(root, key, "Count"), std::nullopt);
        QVERIFY(registry::deleteKey(root, key));
        QVERIFY(!registry::keyExists(root, key));
        // Deleting takes away the last part of the path; the key above it stays, though it is now
        // empty.
        QVERIFY(registry::keyExists(root, "Software\\Tessaline"));
        QCOMPARE(registry::value(root, key, "MaxCount"), std::nullopt);
    }

    // Values of the root key itself, and paths with an empty part.
    void rootKeyAndBadPaths() {
        const auto root = Root::ClassesRoot;
        // The root key needs no createKey, and the empty name is that of a key's default value.
        QVERIFY(registry::setValue(root, "", "", registry::textValue("default")));
        // Seven letters and the closing zero make eight bytes.
        QCOMPARE(registry::value(root, "", "")->data, QByteArray("default", 8));
        // A backslash at the start, at the end or doubled leaves an empty part, which is refused
        // rather than skipped.
        for (const QString bad : {"\\a", "a\\", "a\\\\b"}) {
            QVERIFY2(!registry::createKey(root, bad), qPrintable(bad));
            QVERIFY2(!registry::keyExists(root, bad), qPrintable(bad));
        }
    }

    // One file per root key, in the store's folder; nothing else is left
    // there once written (no temporary file beside it).
    void oneFilePerRootKey() {
        QCOMPARE(registry::storeFolder(), m_config->path() + "/vadud/registry");
        QVERIFY(registry::createKey(Root::CurrentUser, key));
        QVERIFY(registry::createKey(Root::LocalMachine, "SOFTWARE"));
        // Asking about a root key must not create its file, as the listing below shows.
        QVERIFY(!registry::keyExists(Root::ClassesRoot, "SOFTWARE"));
        QCOMPARE(QDir(registry::storeFolder()).entryList(QDir::Files),
                 QStringList({"HKEY_CURRENT_USER.json", "HKEY_LOCAL_MACHINE.json"}));
        const QJsonObject top = QJsonDocument::fromJson(fileContent(userFile())).object();
        QCOMPARE(top.value("root").toString(), QString("HKEY_CURRENT_USER"));
        // Keys are stored flat, with the whole path as the name, not as nested objects.
        QVERIFY(top.value("keys").toObject().contains(key));
    }

    // A file that is no file of the store (broken by hand, or of another
    // program) is never overwritten: reads find nothing, writes fail.
    void unreadableFileStays_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("[Software]\nx=1\n");
        QTest::newRow("other format") << QByteArray(R"({"format": "other", "keys": {}})");
        QTest::newRow("bad type") << QByteArray(
            R"({"format": "vadud registry 1", "keys": {"A": [{"name": "x",)"
            R"( "type": "REG_WHAT", "value": 1}]}})");
        QTest::newRow("bad hex") << QByteArray(
            R"({"format": "vadud registry 1", "keys": {"A": [{"name": "x",)"
            R"( "type": "REG_BINARY", "hex": "0g"}]}})");
        // The number is 2^32, one more than four bytes can hold.
        QTest::newRow("number too large")
            << QByteArray(R"({"format": "vadud registry 1", "keys": {"A": [{"name": "x",)"
                          R"( "type": "REG_DWORD", "value": 4294967296}]}})");
        // JSON turns the four backslashes into two, so the key name has an empty part in the
        // middle.
        QTest::newRow("empty key name part")
            << QByteArray(R"({"format": "vadud registry 1", "keys": {"A\\\\B": []}})");
    }
    void unreadableFileStays() {
        QFETCH(QByteArray, content);
        // No call has written to the store yet, so its folder is made by hand.
        QVERIFY(QDir().mkpath(registry::storeFolder()));
        QFile f(userFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Some of these files do contain a key A. It must not be found either: one bad entry makes
        // the whole file unreadable, so that no write can drop what was not understood.
        QVERIFY(!registry::keyExists(Root::CurrentUser, "A"));
        QCOMPARE(registry::value(Root::CurrentUser, "A", "x"), std::nullopt);
        QVERIFY(!registry::createKey(Root::CurrentUser, key));
        QVERIFY(!registry::deleteKey(Root::CurrentUser, "A"));
        QCOMPARE(fileContent(userFile()), content);
    }

    // Two writers at once: each change is made on what the other wrote.
    void writersLoseNothing() {
        // The key has to exist before the threads start, since setValue does not create it.
        QVERIFY(registry::createKey(Root::CurrentUser, key));
        constexpr int perWriter = 40;
        // The results are not checked inside the threads; a lost or failed write shows in the
        // count at the end.
        const auto writer = [](QString prefix) {
            for (int i = 0; i < perWriter; ++i)
                registry::setValue(Root::CurrentUser, key, prefix + QString::number(i),
                                   registry::dwordValue(quint32(i)));
        };
        std::thread a(writer, QStringLiteral("a")), b(writer, QStringLiteral("b"));
        a.join();
        b.join();
        // The prefixes keep the names apart, a0 to a39 and b0 to b39, so 80 must be there.
        QCOMPARE(registry::valueNames(Root::CurrentUser, key)->size(), 2 * perWriter);
    }

    // The numbers are the Windows handles of the predefined keys. One that has no Root here gives
    // nothing, and so does zero.
    void rootsByHandle() {
        QCOMPARE(registry::rootOf(0x80000001u), std::optional(Root::CurrentUser));
        QCOMPARE(registry::rootOf(0x80000000u), std::optional(Root::ClassesRoot));
        QCOMPARE(registry::rootOf(0x80000004u), std::nullopt);
        QCOMPARE(registry::rootOf(0), std::nullopt);
    }
};

} // namespace

QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"
