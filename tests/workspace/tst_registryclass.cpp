// The registry class over the per-user store: the stored type decides what a
// read gives, a text decides its own type when written, misuse raises the
// class's errors, and the file associations stay inside the store.
#include "configfolder.h"
#include "registry/registry.h"
#include "scopedenv.h"
#include "testpictures.h"
#include "workspace/registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>

using workspace::cRegistry;
namespace registry = platform::registry;

namespace {

// Shared by the tests below, both through the class and through the platform functions. The errors
// test splices it into expected descriptions, and deleteAndEnumerate counts on "Tessaline" being
// the one key directly below "Software", so a change here reaches those checks too.
const QString key = QStringLiteral("Software\\Tessaline\\Tessarune");

// Gives a new instance that points at the test key under the current user. The value type is left
// as a fresh instance has it, so a test that writes calls setValueType first.
cRegistry userKey(const QString& valueKey = {}) {
    cRegistry r;
    r.setClassKey(cRegistry::HKEY_CURRENT_USER);
    r.setSectionKey(key);
    r.setValueKey(valueKey);
    return r;
}

// Reads the store without going through cRegistry, so a check sees the type and bytes really
// written and not what the class's own read makes of them. A value that is not there gives
// nullopt.
std::optional<registry::Value> stored(const QString& name) {
    return registry::value(registry::Root::CurrentUser, key, name);
}

// Puts a type and raw bytes into the store without the class, which lets a test set up data such
// as a six-byte number or a text of no bytes. The key is made first because each test starts with
// an empty store.
void store(const QString& name, const registry::Value& value) {
    QVERIFY(registry::createKey(registry::Root::CurrentUser, key));
    QVERIFY(registry::setValue(registry::Root::CurrentUser, key, name, value));
}

// Every file below the folder, relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    // Hidden files are asked for as well, so that a stray dot file would show up in the
    // comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes the list comparable with a fixed one.
    files.sort();
    return files;
}

} // namespace

class TestRegistryClass : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryConfigFolder> m_config;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // keys or values left by another. A test that needs a key or value has to make it itself.
    void init() { m_config = std::make_unique<TemporaryConfigFolder>(); }
    void cleanup() { m_config.reset(); }

    // No default is set and "MaxCount" is never written, so the read at the end gives an empty
    // QVariant although the key exists by then.
    void keyExistsTestsTheKey() {
        cRegistry r = userKey("MaxCount");
        QVERIFY(!r.KeyExists());
        QVERIFY(r.CreateKey());
        QVERIFY(r.KeyExists());
        QCOMPARE(r.Value(), QVariant()); // the key, not the value
    }

    // A text is stored for expansion when two "%" have something between
    // them, whatever ValueType said; reading one expands it.
    void textTypes_data() {
        // valueType is what the caller asks for and storedType what must be in the store. The rows
        // set them against each other: the first asks for 1 and gets ExpandSz, "100% sharp" asks
        // for 2 and gets Sz.
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("storedType");
        QTest::addColumn<QString>("read");
        // Must be the same text that textTypes puts into VADUD_TEST_TEMP, as the first row expects
        // it in place of the reference.
        const QString temp = QStringLiteral("/tmp/vadud-test");
        QTest::newRow("reference, written as REG_SZ")
            << 1 << "C:\\%VADUD_TEST_TEMP%\\x.jpg" << registry::Type::ExpandSz
            << "C:\\" + temp + "\\x.jpg";
        QTest::newRow("single %") << 2 << "100% sharp" << registry::Type::Sz << "100% sharp";
        QTest::newRow("%%") << 2 << "a%%b" << registry::Type::Sz << "a%%b";
        // The first two signs have nothing between them, but the last one closes a reference that
        // does, so this is stored for expansion where "a%%b" is not. With no such variable the
        // read gives the text back unchanged.
        QTest::newRow("%%x% is one reference, to a variable not set")
            << 1 << "%%x%" << registry::Type::ExpandSz << "%%x%";
        QTest::newRow("variable not set stays")
            << 1 << "%VADUD_NOT_SET%\\a" << registry::Type::ExpandSz << "%VADUD_NOT_SET%\\a";
        QTest::newRow("umlauts through the code page")
            << 1 << QString::fromUtf8("Bäume\\Größe") << registry::Type::Sz
            << QString::fromUtf8("Bäume\\Größe");
        // The code page has "ó" but neither "Ł" nor "ź". Each of those two becomes one "?", so
        // four characters stay four.
        QTest::newRow("character the code page lacks")
            << 1 << QString::fromUtf8("Łódź") << registry::Type::Sz << "?ód?";
    }
    void textTypes() {
        QFETCH(int, valueType);
        QFETCH(QString, text);
        QFETCH(quint32, storedType);
        QFETCH(QString, read);
        // Has to live until the read below, since the reference is stored as written and expanded
        // only when read.
        ScopedEnv temp("VADUD_TEST_TEMP", "/tmp/vadud-test");
        cRegistry r = userKey("File1");
        r.setValueType(valueType);
        r.setValue(text);
        QCOMPARE(stored("File1")->type, storedType);
        // Clears the type set for the write, so that the last check can pass only if the read
        // itself took the type over from the store.
        r.setValueType(0);
        QCOMPARE(r.Value().toString(), read);
        QCOMPARE(r.ValueType(), int(storedType));
    }

    // What a read gives for each stored type, and the type it leaves.
    void readsByStoredType_data() {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariant>("value");
        // The length is given wherever the bytes contain a zero, because QByteArray would
        // otherwise stop at the first one and this number would be a single byte long.
        QTest::newRow("number") << registry::Type::Dword << QByteArray("\x07\0\0\0", 4)
                                << QVariant(7);
        // All 32 bits set: the number is read as signed, so 0xFFFFFFFF gives -1 and not
        // 4294967295.
        QTest::newRow("negative number")
            << registry::Type::Dword << QByteArray("\xff\xff\xff\xff") << QVariant(-1);
        // The highest byte comes first here, so the last two bytes give 1 * 256 + 2 = 258.
        QTest::newRow("big-endian 258")
            << registry::Type::DwordBigEndian << QByteArray("\0\0\x01\x02", 4) << QVariant(258);
        // A number stored with more than four bytes (by another program):
        // the first four are the number, the rest is not looked at.
        QTest::newRow("number of six bytes")
            << registry::Type::Dword << QByteArray("\x07\x01\0\0\xff\x7f", 6) << QVariant(263);
        QTest::newRow("big-endian number of five bytes")
            << registry::Type::DwordBigEndian << QByteArray("\0\0\x01\x02\x05", 5) << QVariant(258);
        // Six bytes give five characters: one zero at the end is dropped, while the one between
        // the texts and the one after "c" stay.
        QTest::newRow("texts keep their zeros")
            << registry::Type::MultiSz << QByteArray("ab\0c\0\0", 6)
            << QVariant(QString("ab") + QChar(0) + "c" + QChar(0));
        QTest::newRow("bytes and one zero more")
            << registry::Type::Binary << QByteArray("\x01\x02", 2)
            << QVariant(QByteArray("\x01\x02\x00", 3));
        QTest::newRow("no type") << registry::Type::None << QByteArray()
                                 << QVariant(QByteArray(1, '\0'));
    }
    // The value is stored as "Wert" and read as "wert", so each row also checks that upper and
    // lower case do not matter in value names. REG_SZ is the type of no row, so the type found
    // afterwards must come from the read.
    void readsByStoredType() {
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        QFETCH(QVariant, value);
        store("Wert", {type, data});
        cRegistry r = userKey("wert");
        r.setValueType(cRegistry::REG_SZ);
        QCOMPARE(r.Value(), value);
        QCOMPARE(r.ValueType(), int(type));
    }

    // Both number types write the number as REG_DWORD, lowest byte first;
    // anything but a 16- or 32-bit whole number writes nothing.
    void numbers() {
        cRegistry r = userKey("Count");
        r.setValueType(cRegistry::REG_DWORD_BIG_ENDIAN);
        r.setValue(7);
        QCOMPARE(stored("Count"), std::optional(registry::dwordValue(7)));
        QCOMPARE(r.Value(), QVariant(7));
        QCOMPARE(r.ValueType(), int(cRegistry::REG_DWORD));
        r.setValueType(cRegistry::REG_DWORD);
        // A 16-bit number is widened with its sign: -2 is 0xFFFE as a short and must be stored as
        // 0xFFFFFFFE, not as 65534.
        r.setValue(QVariant::fromValue<short>(-2));
        QCOMPARE(stored("Count"), std::optional(registry::dwordValue(0xFFFFFFFEu)));
        // A text, a fraction and a 64-bit number are passed over without an error, even though 9
        // would fit. The -2 from before must still be there after each.
        for (const QVariant& other :
             {QVariant(QStringLiteral("9")), QVariant(2.5), QVariant::fromValue<qint64>(9)}) {
            r.setValue(other);
            QCOMPARE(r.Value(), QVariant(-2));
        }
    }

    // Checks the default twice, first with no key at all and then with the key present but the
    // value missing. Neither read may change the type set before, as there is no stored type to
    // take over.
    void missingValueGivesDefault() {
        cRegistry r = userKey("Nothing");
        r.setDefault(QStringLiteral("none"));
        r.setValueType(cRegistry::REG_BINARY);
        QCOMPARE(r.Value(), QVariant(QStringLiteral("none")));
        store("Other", registry::textValue("x"));
        QCOMPARE(r.Value(), QVariant(QStringLiteral("none")));
        QCOMPARE(r.ValueType(), int(cRegistry::REG_BINARY));
    }

    void binary() {
        cRegistry r = userKey("Bytes");
        r.setValueType(cRegistry::REG_BINARY);
        r.setValue(QByteArray("\x00\x10\x20", 3));
        // Compared in the store and not through Value(), because a read of binary data adds a zero
        // byte.
        QCOMPARE(stored("Bytes"), std::optional(registry::Value{registry::Type::Binary,
                                                                QByteArray("\x00\x10\x20", 3)}));
        const auto error = raisedBy([&] { r.setValue(QStringLiteral("no bytes")); });
        QCOMPARE(error.number(), cRegistry::ErrKey);
        QCOMPARE(error.source(), QString("Vadud.cRegistry"));
    }

    // The class's errors with their numbers and descriptions.
    void errors() {
        cRegistry r = userKey("x");
        r.setValueType(0);
        auto error = raisedBy([&] { r.setValue(1); });
        QCOMPARE(error.number(), std::int32_t(-2147194455));
        // The root key appears as a signed decimal number: HKEY_CURRENT_USER is 0x80000001, which
        // is -2147483647 in 32 bits. The descriptions are compared character for character, quotes
        // included.
        QCOMPARE(error.description(),
                 QString("Failed to set registry value Key: '-2147483647',Section: '" + key +
                         "',Key: 'x' to value: '1'"));
        QVERIFY(r.KeyExists()); // the key was made before the type was looked at
        QCOMPARE(stored("x"), std::nullopt);

        r.setValueType(6);
        QCOMPARE(raisedBy([&] { r.setValue(QStringLiteral("a")); }).number(),
                 cRegistry::ErrValueRefused);

        cRegistry bad;
        bad.setClassKey(cRegistry::HKEY_CURRENT_USER);
        // The section is a\\b once the C++ escapes are resolved, a path with an empty name in the
        // middle, which CreateKey refuses.
        bad.setSectionKey("a\\\\b");
        error = raisedBy([&] { bad.CreateKey(); });
        QCOMPARE(error.number(), 26001);
        QCOMPARE(error.description(), QString("Failed to create registry Key: 'a\\\\b"));

        cRegistry missing = userKey("x");
        missing.setSectionKey("Software\\Missing");
        error = raisedBy([&] { missing.DeleteKey(); });
        QCOMPARE(
            error.description(),
            QString("Failed to delete registry Key: '-2147483647',Section: 'Software\\Missing"));
        // With the section missing, DeleteValue already fails at opening the key, so its text
        // differs from the one for a missing value further down.
        error = raisedBy([&] { missing.DeleteValue(); });
        QCOMPARE(error.description(), QString("Failed to open key '-2147483647',Section: "
                                              "'Software\\Missing' for delete access"));
        // Depends on the refused write at the top, which left the key behind without the value
        // "x". The key can be opened and only the deletion fails.
        error = raisedBy([&] { r.DeleteValue(); });
        QCOMPARE(error.description(), QString("Failed to delete registry Key: '-2147483647',"
                                              "Section: '" +
                                              key + "',Key: 'x"));
        // Writing under a root key of no known number.
        cRegistry noRoot = userKey("x");
        noRoot.setClassKey(5);
        // A type that can be written, so the error can come only from the root key. KeyExists
        // answers false for such a root and raises nothing.
        noRoot.setValueType(cRegistry::REG_SZ);
        QCOMPARE(raisedBy([&] { noRoot.setValue(QStringLiteral("a")); }).number(), 26001);
        QVERIFY(!noRoot.KeyExists());

        // A text value of no bytes, not even its terminating zero.
        store("Empty", {registry::Type::Sz, {}});
        cRegistry empty = userKey("Empty");
        QCOMPARE(raisedBy([&] { empty.Value(); }).number(), workspace::Err::InvalidProcedureCall);
    }

    void deleteAndEnumerate() {
        cRegistry r = userKey("A");
        r.setValueType(cRegistry::REG_SZ);
        r.setValue(QStringLiteral("1"));
        r.setValueKey("B");
        r.setValue(QStringLiteral("2"));
        // Both results start with values that cannot be right, which shows that EnumerateValues
        // replaces the list and the count and does not add to them.
        QStringList names{"old"};
        std::int32_t count = -1;
        QVERIFY(r.EnumerateValues(names, count));
        QCOMPARE(names, QStringList({"A", "B"}));
        QCOMPARE(count, 2);
        // The value key is still "B" from the second write, so "A" is what remains.
        QVERIFY(r.DeleteValue());
        QVERIFY(r.EnumerateValues(names, count));
        QCOMPARE(names, QStringList{"A"});

        cRegistry software;
        software.setClassKey(cRegistry::HKEY_CURRENT_USER);
        software.setSectionKey("Software");
        QVERIFY(software.EnumerateSections(names, count));
        QCOMPARE(names, QStringList{"Tessaline"});
        QCOMPARE(count, 1);
        QCOMPARE(raisedBy([&] { software.DeleteKey(); }).number(), 26001); // keys below it
        // The key has no keys below it, so it can go, unlike "Software" above. Enumerating the
        // deleted key still succeeds and reports nothing.
        QVERIFY(r.DeleteKey());
        QVERIFY(!r.KeyExists());
        QVERIFY(r.EnumerateValues(names, count));
        QCOMPARE(count, 0);
        QVERIFY(names.isEmpty());
    }

    // The association is written into the store's classes root and nowhere
    // else: no desktop file, no MIME setting.
    void exeAssociationStaysInTheStore() {
        // Placed inside the config folder so that filesBelow would also find a desktop file or
        // MIME setting written under the data home.
        const QString dataHome = m_config->path() + "/data";
        auto data = std::make_unique<ScopedEnv>("XDG_DATA_HOME", QFile::encodeName(dataHome));
        cRegistry r;
        r.setValueType(cRegistry::REG_SZ);
        r.CreateEXEAssociation("/opt/vadud/vadud", "Vadud.Album", "Vadud album", "vad", 0);
        QCOMPARE(r.ClassKey(), int(cRegistry::HKEY_CLASSES_ROOT));
        const auto root = registry::Root::ClassesRoot;
        const QString command = QStringLiteral("/opt/vadud/vadud \"%1\"");
        // The empty value name stands for the key's default value, which is where associations are
        // kept.
        QCOMPARE(registry::value(root, ".vad", ""),
                 std::optional(registry::textValue("Vadud.Album")));
        QCOMPARE(registry::value(root, ".vad\\shell\\open\\command", ""),
                 std::optional(registry::textValue(command)));
        QCOMPARE(registry::value(root, "Vadud.Album", ""),
                 std::optional(registry::textValue("Vadud album")));
        QCOMPARE(registry::value(root, "Vadud.Album\\shell\\open\\command", ""),
                 std::optional(registry::textValue(command)));
        QCOMPARE(registry::value(root, "Vadud.Album\\DefaultIcon", ""),
                 std::optional(registry::textValue("/opt/vadud/vadud,0")));
        QCOMPARE(filesBelow(m_config->path()),
                 QStringList({"vadud/registry/HKEY_CLASSES_ROOT.json"}));
        data.reset();

        // Without an icon index no icon key; with the type a fresh instance
        // has, the first write is refused.
        cRegistry plain;
        plain.setValueType(cRegistry::REG_SZ);
        plain.CreateEXEAssociation("/bin/x", "X.File", "X", "x", -1);
        QVERIFY(!registry::keyExists(root, "X.File\\DefaultIcon"));
        cRegistry fresh;
        QCOMPARE(raisedBy([&] { fresh.CreateEXEAssociation("/bin/y", "Y", "Y", "y"); }).number(),
                 cRegistry::ErrValueRefused);
    }
};

QTEST_GUILESS_MAIN(TestRegistryClass)
#include "tst_registryclass.moc"
