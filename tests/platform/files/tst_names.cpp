// Stored names: the one resolver, and the check of names from outside.

#include "files/displayname.h"
#include "files/storedname.h"
#include "filesfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

using filesfixture::writeFile;
using platform::files::NameProblem;
using platform::files::OutsideNames;

namespace {

// Gives a folder a modification time long past, so that any change to its
// entries afterwards shows in its time, however coarse the clock.
bool altern(const QString& folder) {
    const struct timespec times[2] = {{946684800, 0}, {946684800, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
}

struct timespec geaendert(const QString& folder) {
    struct stat st {};
    ::stat(QFile::encodeName(folder).constData(), &st);
    return st.st_mtim;
}

bool zurücksetzen(const QString& folder, const struct timespec& when) {
    const struct timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
}

} // namespace

class NamesTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString album;
    // One run's checker over every case of the table: it must give what the
    // single check gives, whatever it read before.
    std::optional<OutsideNames> lauf;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        album = dir.filePath(QStringLiteral("Album"));
        writeFile(album + "/2004/a.jpg");
        writeFile(album + "/Urlaub/Sommer/B.JPG");
        writeFile(album + "/Urlaub/sommer/c.jpg");
        writeFile(dir.filePath("draussen/x.jpg"));
        // Links out of the album, one inside it, and one that leads nowhere.
        QVERIFY(QFile::link(dir.filePath("draussen"), album + "/raus"));
        QVERIFY(QFile::link(dir.filePath("draussen/x.jpg"), album + "/2004/raus.jpg"));
        QVERIFY(QFile::link(album + "/2004", album + "/innen"));
        QVERIFY(QFile::link(dir.filePath("nirgends/y.jpg"), album + "/tot.jpg"));
        lauf.emplace(album);
    }

    // nativePath maps as written; resolveStoredName looks letter case up.
    void resolvingStoredNames_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("native"); // '@' stands for the album folder
        QTest::addColumn<QString>("resolved");
        QTest::newRow("exact") << "+:\\2004\\a.jpg"
                               << "@/2004/a.jpg"
                               << "@/2004/a.jpg";
        QTest::newRow("the file") << "+:\\2004\\A.JPG"
                                  << "@/2004/A.JPG"
                                  << "@/2004/a.jpg";
        QTest::newRow("every level") << "+:\\URLAUB\\SOMMER\\b.jpg"
                                     << "@/URLAUB/SOMMER/b.jpg"
                                     << "@/Urlaub/Sommer/B.JPG";
        // Of two folders that differ in case, the exact one comes first, and
        // below a looked-up one the exact spelling again.
        QTest::newRow("exact folder first") << "+:\\urlaub\\sommer\\c.jpg"
                                            << "@/urlaub/sommer/c.jpg"
                                            << "@/Urlaub/sommer/c.jpg";
        QTest::newRow("no match keeps the name") << "+:\\Urlaub\\Winter\\a.jpg"
                                                 << "@/Urlaub/Winter/a.jpg"
                                                 << "@/Urlaub/Winter/a.jpg";
        QTest::newRow("every mark") << "+:\\2004\\+:\\x.jpg"
                                    << "@/2004/@/x.jpg"
                                    << "@/2004/@/x.jpg";
        QTest::newRow("no mark") << "/srv/a.jpg"
                                 << "/srv/a.jpg"
                                 << "/srv/a.jpg";
    }
    void resolvingStoredNames() {
        QFETCH(QString, stored);
        QFETCH(QString, native);
        QFETCH(QString, resolved);
        native.replace(QLatin1Char('@'), album);
        resolved.replace(QLatin1Char('@'), album);
        QCOMPARE(platform::files::nativePath(stored, album), native);
        QCOMPARE(platform::files::resolveStoredName(stored, album), resolved);
    }

    void namesFromOutside_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<NameProblem>("problem");
        QTest::addColumn<QString>("path"); // '@' stands for the album folder
        const auto ok = NameProblem::None;
        QTest::newRow("in a year folder") << "+:\\2004\\a.jpg" << ok << "@/2004/a.jpg";
        QTest::newRow("other case") << "+:\\urlaub\\SOMMER\\b.JPG" << ok << "@/Urlaub/Sommer/B.JPG";
        QTest::newRow("not there yet") << "+:\\2005\\neu.jpg" << ok << "@/2005/neu.jpg";
        QTest::newRow("link inside") << "+:\\innen\\a.jpg" << ok << "@/innen/a.jpg";
        QTest::newRow("slashes too") << "+:\\2004/a.jpg" << ok << "@/2004/a.jpg";
        QTest::newRow("drive") << "X:\\a.jpg" << NameProblem::NoFolderMark << "";
        QTest::newRow("absolute") << "/etc/passwd" << NameProblem::NoFolderMark << "";
        QTest::newRow("network") << "\\\\server\\share\\a.jpg" << NameProblem::NoFolderMark << "";
        QTest::newRow("empty") << "" << NameProblem::NoFolderMark << "";
        QTest::newRow("drive after the mark") << "+:\\X:\\a.jpg" << NameProblem::Drive << "";
        QTest::newRow("second mark") << "+:\\2004\\+:\\a.jpg" << NameProblem::Drive << "";
        QTest::newRow("parent") << "+:\\..\\a.jpg" << NameProblem::ParentFolder << "";
        QTest::newRow("two parents")
            << "+:\\2004\\..\\..\\a.jpg" << NameProblem::ParentFolder << "";
        QTest::newRow("parent back in")
            << "+:\\2004\\..\\2004\\a.jpg" << NameProblem::ParentFolder << "";
        QTest::newRow("parent by slash")
            << "+:\\2004/../../a.jpg" << NameProblem::ParentFolder << "";
        QTest::newRow("NUL") << QStringLiteral("+:\\2004\\a") + QChar(0) + QStringLiteral(".jpg")
                             << NameProblem::BadCharacter << "";
        QTest::newRow("only the mark") << "+:\\" << NameProblem::NoFileName << "";
        QTest::newRow("only dots") << "+:\\.\\" << NameProblem::NoFileName << "";
        QTest::newRow("folder link out") << "+:\\raus\\x.jpg" << NameProblem::Outside << "";
        QTest::newRow("folder link out, other case")
            << "+:\\RAUS\\x.jpg" << NameProblem::Outside << "";
        QTest::newRow("new file behind a link out")
            << "+:\\raus\\neu.jpg" << NameProblem::Outside << "";
        QTest::newRow("file link out") << "+:\\2004\\raus.jpg" << NameProblem::Outside << "";
        QTest::newRow("link to nowhere") << "+:\\tot.jpg" << NameProblem::Outside << "";
    }
    void namesFromOutside() {
        QFETCH(QString, stored);
        QFETCH(NameProblem, problem);
        QFETCH(QString, path);
        path.replace(QLatin1Char('@'), album);
        const auto checked = platform::files::checkOutsideName(stored, album);
        QCOMPARE(checked.problem, problem);
        QCOMPARE(checked.path, path);
        QCOMPARE(checked.ok(), problem == NameProblem::None);
        const auto imLauf = lauf->check(stored);
        QCOMPARE(imLauf.problem, problem);
        QCOMPARE(imLauf.path, path);
        // The file's size and date, from the check's own look at it or read
        // anew: as the file system tells them.
        const QFileInfo file(path);
        for (const auto& geprueft : {checked, imLauf}) {
            const auto facts = geprueft.facts();
            QCOMPARE(facts.has_value(), problem == NameProblem::None && file.isFile());
            if (facts) {
                QCOMPARE(facts->size, file.size());
                QCOMPARE(facts->modified, file.lastModified());
            }
            QCOMPARE(geprueft.changeDay(),
                     facts ? std::optional<QDate>(file.lastModified().date()) : std::nullopt);
        }
    }

    void theFolderMustExist() {
        const auto missing = platform::files::checkOutsideName(QStringLiteral("+:\\2004\\a.jpg"),
                                                               dir.filePath("fehlt"));
        QCOMPARE(missing.problem, NameProblem::FolderMissing);
        const auto file =
            platform::files::checkOutsideName(QStringLiteral("+:\\a.jpg"), album + "/2004/a.jpg");
        QCOMPARE(file.problem, NameProblem::FolderMissing);
    }

    void aFolderReachedThroughALinkHoldsItsFiles() {
        // A program folder that is a link (the programs linked into an album)
        // holds what lies in the folder it leads to.
        const QString link = dir.filePath("AlbumLink");
        QVERIFY(QFile::link(album, link));
        const auto checked =
            platform::files::checkOutsideName(QStringLiteral("+:\\2004\\a.jpg"), link);
        QCOMPARE(checked.problem, NameProblem::None);
        QCOMPARE(checked.path, link + "/2004/a.jpg");
        QCOMPARE(platform::files::checkOutsideName(QStringLiteral("+:\\raus\\x.jpg"), link).problem,
                 NameProblem::Outside);
    }

    // A run reads a folder once for its lookups; what it makes itself and
    // what others make meanwhile are still found without regard to case.
    void aRunSeesTheFilesMadeDuringIt() {
        const QString root = dir.filePath(QStringLiteral("Lauf"));
        writeFile(root + "/2004/alt.jpg");
        writeFile(root + "/2004/Übung.JPG");
        QVERIFY(altern(root + "/2004"));
        OutsideNames namen(root);
        // Letter case beyond ASCII, from the listing.
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\übung.jpg")).path, root + "/2004/Übung.JPG");
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\Neu.jpg")).path, root + "/2004/Neu.jpg");

        // The run's own copy, reported: found even when the folder's time
        // does not show the change.
        const struct timespec vorher = geaendert(root + "/2004");
        writeFile(root + "/2004/Neu.jpg");
        namen.added(root + "/2004/Neu.jpg");
        QVERIFY(zurücksetzen(root + "/2004", vorher));
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\NEU.JPG")).path, root + "/2004/Neu.jpg");

        // A file another program made: the folder's time tells.
        writeFile(root + "/2004/Fremd.jpg");
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\fremd.JPG")).path, root + "/2004/Fremd.jpg");

        // A folder the run made, with the file in it, as a copy makes both.
        QVERIFY(altern(root));
        QCOMPARE(namen.check(QStringLiteral("+:\\Urlaub\\a.jpg")).path, root + "/Urlaub/a.jpg");
        const struct timespec wurzel = geaendert(root);
        writeFile(root + "/Urlaub/a.jpg");
        namen.added(root + "/Urlaub/a.jpg");
        QVERIFY(zurücksetzen(root, wurzel));
        QCOMPARE(namen.check(QStringLiteral("+:\\URLAUB\\A.JPG")).path, root + "/Urlaub/a.jpg");

        // A file gone since the listing was read is not found any more.
        QVERIFY(altern(root + "/2004"));
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\ALT.jpg")).path, root + "/2004/alt.jpg");
        QVERIFY(QFile::remove(root + "/2004/alt.jpg"));
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\ALT.jpg")).path, root + "/2004/ALT.jpg");
    }

    // A run remembers the folder levels it found to be real folders; one
    // that is swapped for a link leading out meanwhile, at any depth, is
    // refused at the next name, and one put back is taken again.
    void aRunNoticesAFolderLevelSwappedForALink_data() {
        QTest::addColumn<QString>("level"); // below the run's folder
        QTest::addColumn<QString>("stored");
        QTest::newRow("year folder") << "2004"
                                     << "+:\\2004\\a.jpg";
        QTest::newRow("folder above the file's folder") << "Urlaub"
                                                        << "+:\\Urlaub\\Sommer\\a.jpg";
        QTest::newRow("the file's folder, deeper") << "Urlaub/Sommer"
                                                   << "+:\\Urlaub\\Sommer\\a.jpg";
    }
    void aRunNoticesAFolderLevelSwappedForALink() {
        QFETCH(QString, level);
        QFETCH(QString, stored);
        QTemporaryDir eigen;
        const QString root = eigen.filePath(QStringLiteral("Album"));
        const QString draussen = eigen.filePath(QStringLiteral("draussen"));
        for (const QString& base : {root, draussen}) {
            writeFile(base + "/2004/a.jpg");
            writeFile(base + "/Urlaub/Sommer/a.jpg");
        }
        OutsideNames namen(root);
        for (int i = 0; i < 3; ++i)
            QVERIFY(namen.check(stored).ok());

        QVERIFY(QDir(root).rename(level, level + ".alt"));
        QVERIFY(QFile::link(draussen + "/" + level, root + "/" + level));
        QCOMPARE(namen.check(stored).problem, NameProblem::Outside);
        QCOMPARE(namen.check(stored).problem, NameProblem::Outside);

        QVERIFY(QFile::remove(root + "/" + level));
        QVERIFY(QDir(root).rename(level + ".alt", level));
        const auto zurück = namen.check(stored);
        QCOMPARE(zurück.problem, NameProblem::None);
        QVERIFY(zurück.seen.has_value());
        QVERIFY(namen.check(stored).ok());
    }

    // Copies running on other threads count as made until they end: a name
    // differing only in case leads to the same target meanwhile, a copy
    // that failed leaves no such name behind, and what another program
    // made meanwhile is found once the copies are over.
    void copiesInFlightCountAsMadeUntilTheyEnd() {
        const QString root = dir.filePath(QStringLiteral("Flug"));
        writeFile(root + "/2004/alt.jpg");
        QVERIFY(altern(root + "/2004"));
        OutsideNames namen(root);
        const QString neu = namen.check(QStringLiteral("+:\\2004\\Neu.jpg")).path;
        QCOMPARE(neu, root + "/2004/Neu.jpg");
        namen.making(neu);
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\NEU.JPG")).path, neu);
        namen.made(neu, false);
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\NEU.JPG")).path, root + "/2004/NEU.JPG");

        const QString zwei = namen.check(QStringLiteral("+:\\2004\\Zwei.jpg")).path;
        namen.making(zwei);
        writeFile(zwei);
        writeFile(root + "/2004/Fremd.jpg");
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\ZWEI.jpg")).path, zwei);
        namen.made(zwei, true);
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\fremd.JPG")).path, root + "/2004/Fremd.jpg");
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\zwei.JPG")).path, zwei);
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\ALT.jpg")).path, root + "/2004/alt.jpg");
    }

    // A run that reads the reports of changes only every few milliseconds
    // (check 1's) sees a folder swapped for a link leading out within them,
    // and the folder put back as well.
    void aRunThatReadsReportsSoonNoticesASwapWithinMilliseconds() {
        QTemporaryDir eigen;
        const QString root = eigen.filePath(QStringLiteral("Album"));
        const QString draussen = eigen.filePath(QStringLiteral("draussen"));
        for (const QString& base : {root, draussen})
            writeFile(base + "/2004/a.jpg");
        const QString stored = QStringLiteral("+:\\2004\\a.jpg");
        OutsideNames namen(root, OutsideNames::Changes::Soon);
        for (int i = 0; i < 3; ++i)
            QVERIFY(namen.check(stored).ok());
        QVERIFY(QDir(root).rename("2004", "2004.alt"));
        QVERIFY(QFile::link(draussen + "/2004", root + "/2004"));
        QTRY_COMPARE(namen.check(stored).problem, NameProblem::Outside);
        QCOMPARE(namen.check(stored).problem, NameProblem::Outside);
        QVERIFY(QFile::remove(root + "/2004"));
        QVERIFY(QDir(root).rename("2004.alt", "2004"));
        QTRY_VERIFY(namen.check(stored).ok());
    }

    // A file that is read right after its check is opened by the check
    // itself: only a regular file found as spelled, through no link; all
    // else is checked as by check() and left to be read by its path.
    void aCheckOpensTheFileItFound() {
        const QString fifo = album + "/2004/rohr.jpg";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        struct Fall {
            const char* stored;
            NameProblem problem;
            bool opened;
        };
        const Fall fälle[] = {
            {"+:\\2004\\a.jpg", NameProblem::None, true},
            {"+:\\2004\\A.JPG", NameProblem::None, false},       // found without regard to case
            {"+:\\innen\\a.jpg", NameProblem::None, false},      // through a link inside
            {"+:\\2004\\raus.jpg", NameProblem::Outside, false}, // a link out
            {"+:\\tot.jpg", NameProblem::Outside, false},
            {"+:\\2005\\neu.jpg", NameProblem::None, false},  // not there
            {"+:\\2004", NameProblem::None, false},           // a folder
            {"+:\\2004\\rohr.jpg", NameProblem::None, false}, // a pipe: not waited for
            {"+:\\..\\a.jpg", NameProblem::ParentFolder, false},
        };
        OutsideNames namen(album);
        // Twice: the second time with the folder levels remembered.
        for (int mal = 0; mal < 2; ++mal) {
            for (const Fall& fall : fälle) {
                const QString stored = QString::fromUtf8(fall.stored);
                QFile datei;
                const auto geöffnet = namen.checkAndOpen(stored, datei);
                const auto geprüft = namen.check(stored);
                QCOMPARE(geöffnet.problem, fall.problem);
                QCOMPARE(geöffnet.path, geprüft.path);
                QCOMPARE(geöffnet.changeDay(), geprüft.changeDay());
                QVERIFY2(datei.isOpen() == fall.opened, fall.stored);
                if (datei.isOpen()) {
                    QFile perPfad(geprüft.path);
                    QVERIFY(perPfad.open(QIODevice::ReadOnly));
                    QCOMPARE(datei.readAll(), perPfad.readAll());
                }
            }
        }
        QVERIFY(QFile::remove(fifo));
    }

    // The folder is looked at for every name: gone, it is missing; back as a
    // link that leads elsewhere, names are checked against where it leads.
    void aRunNoticesItsFolderChanging() {
        const QString root = dir.filePath(QStringLiteral("Wechsel"));
        writeFile(root + "/2004/a.jpg");
        OutsideNames namen(root);
        QVERIFY(namen.check(QStringLiteral("+:\\2004\\a.jpg")).ok());
        QVERIFY(QDir(root).removeRecursively());
        QCOMPARE(namen.check(QStringLiteral("+:\\2004\\a.jpg")).problem,
                 NameProblem::FolderMissing);
        QVERIFY(QFile::link(album, root));
        const auto durchLink = namen.check(QStringLiteral("+:\\2004\\a.jpg"));
        QCOMPARE(durchLink.problem, NameProblem::None);
        QCOMPARE(durchLink.path, root + "/2004/a.jpg");
        QCOMPARE(namen.check(QStringLiteral("+:\\raus\\x.jpg")).problem, NameProblem::Outside);
    }
    // A name with a backslash in a file or folder name of its own: the
    // stored form reads the backslash as a separator, and says so.
    void backslashesInNamesOfTheirOwn_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("backslash");
        QTest::newRow("file") << "+:\\Rueck\\2004\\a\\b.jpg" << true;
        QTest::newRow("folder") << "+:\\Rueck\\x\\y\\c.jpg" << true;
        QTest::newRow("two in one name") << "+:\\Rueck\\2004\\d\\e\\f.jpg" << true;
        QTest::newRow("a plain file") << "+:\\Rueck\\2004\\plain.jpg" << false;
        QTest::newRow("missing, no backslash name") << "+:\\Rueck\\2004\\q\\r.jpg" << false;
        QTest::newRow("a file taken for a folder") << "+:\\Rueck\\2004\\plain.jpg\\s.jpg" << false;
        QTest::newRow("no mark") << "Rueck\\2004\\a\\b.jpg" << false;
        QTest::newRow("parent step") << "+:\\..\\Album\\Rueck\\2004\\a\\b.jpg" << false;
    }
    void backslashesInNamesOfTheirOwn() {
        QFETCH(QString, stored);
        QFETCH(bool, backslash);
        const QString root = album + "/Rueck";
        writeFile(root + "/2004/a\\b.jpg");
        writeFile(root + "/x\\y/c.jpg");
        writeFile(root + "/2004/d\\e\\f.jpg");
        writeFile(root + "/2004/plain.jpg");
        QCOMPARE(platform::files::backslashInName(stored, album), backslash);
    }

    // Names of any length are shown with their start and end, at most the
    // given length; names that fit are shown as they are.
    void namesShownShort_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "/a/b.jpg" << qsizetype(8) << "/a/b.jpg";
        QTest::newRow("one over") << "/ab/c.jpg" << qsizetype(8)
                                  << QString("/ab") + QChar(0x2026) + ".jpg";
        QTest::newRow("surrogate at the cut")
            << QString("a") + QString::fromUcs4(U"\U0001F600") + "cdefgh" << qsizetype(6)
            << QString("a") + QChar(0x2026) + "fgh";
        QTest::newRow("surrogate at the end cut")
            << QString("abcdef") + QString::fromUcs4(U"\U0001F600") + "gh" << qsizetype(7)
            << QString("abc") + QChar(0x2026) + "gh";
    }
    void namesShownShort() {
        QFETCH(QString, name);
        QFETCH(qsizetype, limit);
        QFETCH(QString, shown);
        QCOMPARE(platform::files::displayName(name, limit), shown);
    }

    // A name of ten megabytes: short to show, holding its start and end,
    // and longer than any path.
    void aHugeNameIsShownShort() {
        const QString huge = "/start/" + QString(10 * 1024 * 1024, QLatin1Char('x')) + "/end.jpg";
        const QString shown = platform::files::displayName(huge);
        QCOMPARE(shown.size(), platform::files::kDisplayLength);
        QVERIFY(shown.startsWith("/start/xx"));
        QVERIFY(shown.endsWith("xx/end.jpg"));
        QVERIFY(platform::files::longerThanAnyPath(huge));
        const qsizetype longest = platform::files::longestPath();
        QVERIFY(!platform::files::longerThanAnyPath(QString(longest, QLatin1Char('a'))));
        QVERIFY(platform::files::longerThanAnyPath(QString(longest + 1, QLatin1Char('a'))));
        // Counted in bytes: two-byte characters reach the bound at half
        // the characters.
        QVERIFY(platform::files::longerThanAnyPath(QString(longest / 2 + 1, QChar(0xE4))));
    }
};

QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"
