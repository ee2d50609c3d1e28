// The recent-file list: its registry layout read and written back, the
// errors that end a load or a save half-way, the menu captions and the order
// of AddFile.
#include "configfolder.h"
#include "registry/registry.h"
#include "testpictures.h"
#include "workspace/mrufilelist.h"
#include "workspace/registry.h"

#include <QTest>

#include <memory>

using workspace::cMRUFileList;
using workspace::cRegistry;
namespace registry = platform::registry;

namespace {

const QString key = QStringLiteral("Software\\Tessaline\\Tessarune");
const auto user = registry::Root::CurrentUser;

// This points cRegistry at the key that keyValues and storeKey reach directly through the platform
// registry, so what the list writes is checked by a second route.
cRegistry listKey() {
    cRegistry r;
    r.setClassKey(cRegistry::HKEY_CURRENT_USER);
    r.setSectionKey(key);
    return r;
}

// The key's values as "name=number" or "name=text", in the order written.
QStringList keyValues() {
    QStringList lines;
    // A key that does not exist gives an empty list here, so a comparison fails normally instead
    // of the helper crashing.
    for (const QString& name : registry::valueNames(user, key).value_or(QStringList())) {
        const registry::Value v = *registry::value(user, key, name);
        // A number is put together with its lowest byte first: 4, 0, 0, 0 gives 4. The casts to
        // uchar keep a byte of 128 or more from being sign-extended into the bytes above it. Text
        // loses its last byte before decoding, so even an empty text needs one byte of data.
        lines << name + '=' +
                     (v.type == registry::Type::Dword
                          ? QString::number(qint32(uchar(v.data[0]) | uchar(v.data[1]) << 8 |
                                                   uchar(v.data[2]) << 16 | uchar(v.data[3]) << 24))
                          : registry::textOf(v.data.chopped(1)));
    }
    return lines;
}

// A failing QVERIFY returns from this helper alone; the calling test runs on and compares against
// a half-filled key.
void storeKey(const QStringList& lines) {
    QVERIFY(registry::createKey(user, key));
    for (const QString& line : lines) {
        const QString name = line.section('=', 0, 0);
        // Everything after the first '=' belongs to the value, so a value may contain '=' itself.
        const QString value = line.section('=', 1);
        bool number = false;
        const int n = value.toInt(&number);
        QVERIFY(registry::setValue(user, key, name,
                                   number ? registry::dwordValue(quint32(n))
                                          : registry::textValue(value)));
    }
}

// The walk goes up to the size and not to the count, so unused places show up as empty strings:
// six places with two files give six entries, the last four empty.
QStringList entries(const cMRUFileList& list) {
    QStringList result;
    for (int i = 1; i <= list.MaxFileCount(); ++i)
        result << list.file(i);
    return result;
}

// The files are given in the order they shall appear. AddFile puts a new entry in front, hence the
// walk from the back. The size has to be set first, because a list without places raises an error
// in AddFile.
cMRUFileList listOf(const QStringList& files, int size) {
    cMRUFileList list;
    list.setMaxFileCount(size);
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        list.AddFile(*it);
    return list;
}

} // namespace

class TestMRUFileList : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryConfigFolder> m_config;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Rows rely on the fresh
    // start: the row with "vier" expects no File1, although the row before it stores one.
    void init() { m_config = std::make_unique<TemporaryConfigFolder>(); }
    // The old folder goes here, before init makes the next. Assignment alone would construct the
    // new one while the old one still exists.
    void cleanup() { m_config.reset(); }

    // A first run: nothing to read; the save makes the key.
    void noKeyYet() {
        cMRUFileList list;
        list.setMaxFileCount(4);
        cRegistry r = listKey();
        // A missing key counts as success and leaves the size at 4; a key that exists but lacks
        // MaxCount does not, as the row "no size at all" shows.
        QVERIFY(list.Load(r));
        QCOMPARE(list.MaxFileCount(), 4);
        QCOMPARE(list.FileCount(), 0);
        QVERIFY(list.Save(r));
        QCOMPARE(keyValues(), QStringList({"MaxCount=4", "Count=0"}));
    }

    // What a key holds is read, and written back the same.
    void loadAndSave_data() {
        // The columns size, count and files describe the list after Load, while written is the key
        // after the Save that follows, whether or not the Load succeeded.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("six places, two files")
            << QStringList{"MaxCount=6", "Count=2", "File1=C:\\a.jpg", "File2=C:\\b.jpg"} << true
            << 6 << 2 << QStringList{"C:\\a.jpg", "C:\\b.jpg", "", "", "", ""} << true
            << QStringList{"MaxCount=6", "Count=2", "File1=C:\\a.jpg", "File2=C:\\b.jpg"};
        // The third file has no place in a list of two. Load fails there but keeps a, b and the
        // count of 3; Save then fails on the same position, after writing values equal to those
        // stored.
        QTest::newRow("count above the size")
            << QStringList{"MaxCount=2", "Count=3", "File1=a", "File2=b", "File3=c"} << false << 2
            << 3 << QStringList{"a", "b"} << false
            << QStringList{"MaxCount=2", "Count=3", "File1=a", "File2=b", "File3=c"};
        // The empty entry is saved as a value of its own. File1 comes last because it is new,
        // while values already in the key keep their position.
        QTest::newRow("a missing file value reads empty")
            << QStringList{"MaxCount=3", "Count=2", "File2=b"} << true << 3 << 2
            << QStringList{"", "b", ""} << true
            << QStringList{"MaxCount=3", "Count=2", "File2=b", "File1="};
        // Load gives up before it takes over the count. The later Save writes a count of 0 but
        // does not delete File1, so values beyond the count can stay behind in the key.
        QTest::newRow("size 0 is refused: the list keeps its own")
            << QStringList{"MaxCount=0", "Count=1", "File1=a"} << false << 4 << 0
            << QStringList{"", "", "", ""} << true
            << QStringList{"MaxCount=4", "Count=0", "File1=a"};
        // Count was there first, so the MaxCount that Save adds follows it.
        QTest::newRow("no size at all")
            << QStringList{"Count=1"} << false << 4 << 0 << QStringList{"", "", "", ""} << true
            << QStringList{"Count=0", "MaxCount=4"};
        QTest::newRow("a size as text")
            << QStringList{"MaxCount=2 ", "Count=1", "File1=a"} << true << 2 << 1
            << QStringList{"a", ""} << true << QStringList{"MaxCount=2", "Count=1", "File1=a"};
        QTest::newRow("a size that is no number")
            << QStringList{"MaxCount=vier", "Count=1"} << false << 4 << 0
            << QStringList{"", "", "", ""} << true << QStringList{"MaxCount=4", "Count=0"};
    }
    void loadAndSave() {
        QFETCH(QStringList, stored);
        QFETCH(bool, loads);
        QFETCH(int, size);
        QFETCH(int, count);
        QFETCH(QStringList, files);
        QFETCH(bool, saves);
        QFETCH(QStringList, written);
        storeKey(stored);
        cMRUFileList list;
        // No row stores a size of 4, so a 4 after Load means that the list kept its own size.
        list.setMaxFileCount(4);
        cRegistry r = listKey();
        QCOMPARE(list.Load(r), loads);
        QCOMPARE(list.MaxFileCount(), size);
        QCOMPARE(list.FileCount(), count);
        QCOMPARE(entries(list), files);
        QCOMPARE(list.Save(r), saves);
        QCOMPARE(keyValues(), written);
    }

    // A path with "%...%" in it is stored for expansion.
    void fileWithAReference() {
        cMRUFileList list = listOf({"C:\\%USERNAME%\\a.jpg"}, 4);
        cRegistry r = listKey();
        QVERIFY(list.Save(r));
        QCOMPARE(registry::value(user, key, "File1")->type, registry::Type::ExpandSz);
    }

    void menuCaption_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("short") << "C:\\Bilder\\a.jpg"
                               << "&1)  C:\\Bilder\\a.jpg";
        // The name after the last backslash has 27 characters. Starting one folder earlier would
        // make it 34, above the limit of 32.
        QTest::newRow("the end from a backslash")
            << "C:\\Bilder\\2005\\Urlaub in Italien\\Strand\\Sonnenuntergang am Meer.jpg"
            << "&1)  ...\\Sonnenuntergang am Meer.jpg";
        QTest::newRow("a long name: from the leftmost backslash")
            << "C:\\Bilder\\2005\\Ein_sehr_langer_Dateiname_ueber_dreissig_Zeichen.jpg"
            << "&1)  ...\\Bilder\\2005\\Ein_sehr_langer_Dateiname_ueber_dreissig_Zeichen.jpg";
        QTest::newRow("32 characters") << QString(32, 'x') << "&1)  " + QString(32, 'x');
        QTest::newRow("long without a backslash") << QString(40, 'y') << "&1)  " + QString(40, 'y');
        // The limit counts the characters after the backslash, without the backslash itself: 32
        // still fit. With 33, in the next row, no backslash leaves a short enough rest, and the
        // caption starts at the leftmost one.
        QTest::newRow("32 after the backslash")
            << "C:\\" + QString(10, 'a') + "\\" + QString(32, 'b')
            << "&1)  ...\\" + QString(32, 'b');
        QTest::newRow("33 after the backslash")
            << "C:\\" + QString(10, 'a') + "\\" + QString(33, 'b')
            << "&1)  ...\\" + QString(10, 'a') + "\\" + QString(33, 'b');
    }
    void menuCaption() {
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        const cMRUFileList list = listOf({entry, "second"}, 4);
        QCOMPARE(list.MenuCaption(1), caption);
        QCOMPARE(list.MenuCaption(2), QString("&2)  second"));
        // FileExists tells whether a place is filled; no file named "second" is created here.
        // Place 3 lies within the size of 4, so it answers false instead of raising an error.
        QVERIFY(list.FileExists(2));
        QVERIFY(!list.FileExists(3));
    }

    void addFile() {
        cMRUFileList list = listOf({"C:\\A.JPG", "b", "c"}, 4);
        // Three files were added in the order c, b, C:\A.JPG.
        QCOMPARE(entries(list), QStringList({"C:\\A.JPG", "b", "c", ""}));
        // The comparison ignores case. The entry is replaced by the new spelling, not added a
        // second time.
        list.AddFile("c:\\a.jpg");
        QCOMPARE(entries(list), QStringList({"c:\\a.jpg", "b", "c", ""}));
        // "C" matches the "c" in third place, which moves to the front while the two before it
        // shift down; the count stays at 3.
        list.AddFile("C");
        QCOMPARE(entries(list), QStringList({"C", "c:\\a.jpg", "b", ""}));
        QCOMPARE(list.FileCount(), 3);
        // "d" fills the fourth place, then "e" pushes out "b", the entry at the end.
        list.AddFile("d");
        list.AddFile("e");
        QCOMPARE(entries(list), QStringList({"e", "d", "C", "c:\\a.jpg"}));
        QCOMPARE(list.FileCount(), 4);

        // A smaller size keeps the first entries.
        list.setMaxFileCount(2);
        QCOMPARE(entries(list), QStringList({"e", "d"}));
        // The count is not reduced along with the size, so it can exceed the number of places. A
        // loop that reads entries must stop at MaxFileCount.
        QCOMPARE(list.FileCount(), 4);
    }

    void positionsOutsideTheList() {
        cMRUFileList empty;
        QCOMPARE(raisedBy([&] { empty.AddFile("a"); }).number(),
                 workspace::Err::SubscriptOutOfRange);
        cMRUFileList list = listOf({"a"}, 2);
        // For a size of 2, these are the nearest positions outside. Position 2 is empty but valid.
        for (int position : {0, 3}) {
            const auto error = raisedBy([&] { list.file(position); });
            QCOMPARE(error.number(), workspace::Err::SubscriptOutOfRange);
            QCOMPARE(error.source(), QString("Vadud.cMRUFileList"));
            raisedBy([&] { list.MenuCaption(position); });
            raisedBy([&] { list.FileExists(position); });
        }
        // The refused size leaves the former one in force.
        raisedBy([&] { list.setMaxFileCount(0); });
        QCOMPARE(list.MaxFileCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestMRUFileList)
#include "tst_mrufilelist.moc"
