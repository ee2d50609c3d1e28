// Stored names: the one resolver, and the check of names from outside.

#include "files/storedname.h"
#include "filesfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using filesfixture::writeFile;
using platform::files::NameProblem;

class NamesTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString album;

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
        // The form alone: the same verdict, but nothing on disk can refuse.
        const bool vonDerPlatte = problem == NameProblem::Outside;
        QCOMPARE(platform::files::storedNameForm(stored),
                 vonDerPlatte ? NameProblem::None : problem);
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
};

QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"
