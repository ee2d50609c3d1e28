// The checks of a run's names made ahead of it on a thread of its own.

#include "files/namesahead.h"
#include "files/storedname.h"
#include "filesfixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

using filesfixture::writeFile;
using platform::files::CheckedName;
using platform::files::NameProblem;
using platform::files::NamesAhead;
using platform::files::OutsideNames;

class NamesAheadTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString album;

    // A run over names as check 1 makes it: the names of the rows ahead
    // offered, each row's name then checked in turn.
    static QList<CheckedName> run(NamesAhead& ahead, const QStringList& names) {
        QList<CheckedName> checked;
        const auto nameOf = [&names](long row) { return names[row]; };
        for (long row = 0; row < names.size(); ++row) {
            ahead.fill(row, names.size(), nameOf);
            checked.append(ahead.check(row, names[row]));
        }
        return checked;
    }

    // Each check as the run's own checker makes it.
    void compareWithOwnCheck(const QStringList& names, const QList<CheckedName>& checked) {
        OutsideNames own(album);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const CheckedName expected = own.check(names[i]);
            QCOMPARE(checked[i].problem, expected.problem);
            QCOMPARE(checked[i].path, expected.path);
            QCOMPARE(checked[i].seen.has_value(), expected.seen.has_value());
            if (expected.seen)
                QCOMPARE(checked[i].seen->st_ino, expected.seen->st_ino);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        album = dir.filePath(QStringLiteral("Album"));
        writeFile(album + "/2004/a.jpg");
        writeFile(album + "/Urlaub/Sommer/B.JPG");
        writeFile(dir.filePath("draussen/x.jpg"));
        QVERIFY(QFile::link(dir.filePath("draussen"), album + "/raus"));
        QVERIFY(QDir(album).mkpath("2005/leer"));
    }

    // Whatever the thread answers is what the run's own check would have
    // answered, for every kind of name, many times over.
    void answersAsTheRunsOwnCheck() {
        const QStringList kinds{QStringLiteral("+:\\2004\\a.jpg"),
                                QStringLiteral("+:\\urlaub\\sommer\\b.jpg"),
                                QStringLiteral("+:\\2004\\fehlt.jpg"),
                                QStringLiteral("+:\\raus\\x.jpg"),
                                QStringLiteral("+:\\..\\draussen\\x.jpg"),
                                QStringLiteral("C:\\a.jpg"),
                                QStringLiteral(""),
                                QStringLiteral("+:\\2005\\leer"),
                                QStringLiteral("+:\\Urlaub\\Sommer\\B.JPG")};
        QStringList names;
        for (int i = 0; i < 300; ++i)
            names += kinds;
        // Two threads, one and none (the run checks every name itself).
        for (const int threads : {2, 1, 0}) {
            NamesAhead ahead(album, 64, threads);
            compareWithOwnCheck(names, run(ahead, names));
            if (QTest::currentTestFailed())
                return;
            // The threads did answer (a run that always checked on its own
            // thread would pass the comparisons too); without threads the
            // run did.
            if (threads > 0)
                QVERIFY(ahead.answeredAhead() > 0);
            else
                QCOMPARE(ahead.answeredAhead(), 0);
        }
    }

    // What is read after a check goes with that check, from the threads and
    // from the run's own thread alike: each file's own bytes, nothing for a
    // name that found none.
    void whatIsReadAfterTheCheckGoesWithIt() {
        const QString a = QStringLiteral("+:\\2004\\a.jpg");
        const QString b = QStringLiteral("+:\\Urlaub\\Sommer\\B.JPG");
        const QString fehlt = QStringLiteral("+:\\2004\\fehlt.jpg");
        QFile::remove(album + "/2004/a.jpg");
        QFile::remove(album + "/Urlaub/Sommer/B.JPG");
        writeFile(album + "/2004/a.jpg", "bytes of a");
        writeFile(album + "/Urlaub/Sommer/B.JPG", "bytes of B");
        const NamesAhead::After firstBytes = [](const CheckedName& checked) {
            QFile file(checked.path);
            return checked.ok() && file.open(QIODevice::ReadOnly) ? QVariant(file.read(10))
                                                                  : QVariant();
        };
        const QStringList kinds{a, fehlt, b};
        QStringList names;
        for (int i = 0; i < 200; ++i)
            names += kinds;
        const auto nameOf = [&names](long row) { return names[row]; };
        for (const int threads : {2, 1, 0}) {
            NamesAhead ahead(album, 64, threads, firstBytes);
            for (long row = 0; row < names.size(); ++row) {
                ahead.fill(row, names.size(), nameOf);
                QVariant read(QStringLiteral("left as it was"));
                QVERIFY(ahead.check(row, names[row], &read).ok());
                const QVariant expected = names[row] == a   ? QVariant(QByteArray("bytes of a"))
                                          : names[row] == b ? QVariant(QByteArray("bytes of B"))
                                                            : QVariant();
                QCOMPARE(read, expected);
            }
            if (threads > 0)
                QVERIFY(ahead.answeredAhead() > 0);
        }
        // Without a reader nothing is read.
        NamesAhead ohne(album, 64, 2);
        ohne.fill(0, 1, nameOf);
        QVariant read(1);
        QVERIFY(ohne.check(0, a, &read).ok());
        QVERIFY(!read.isValid());
    }

    // The thread's answer goes only to the name it was offered for its row:
    // another name, a row passed over and a row never offered are checked
    // on the run's thread.
    void anotherNameOrRowIsCheckedAnew() {
        const QString a = QStringLiteral("+:\\2004\\a.jpg");
        const QString raus = QStringLiteral("+:\\raus\\x.jpg");
        NamesAhead ahead(album, 16);
        ahead.fill(0, 10, [&](long row) { return row == 5 ? raus : a; });
        QCOMPARE(ahead.check(0, raus).problem, NameProblem::Outside);
        const CheckedName fünf = ahead.check(5, raus);
        QCOMPARE(fünf.problem, NameProblem::Outside);
        QCOMPARE(ahead.check(3, a).path, album + "/2004/a.jpg");
        QCOMPARE(ahead.check(5, a).path, album + "/2004/a.jpg");
        QCOMPARE(ahead.check(40, raus).problem, NameProblem::Outside);
        QVERIFY(ahead.check(41, a).ok());
    }

    // A folder level swapped for a link that leads out during the run is
    // refused within milliseconds, and taken again once it is back.
    void aSwapDuringTheRunIsSeen() {
        QTemporaryDir eigen;
        const QString root = eigen.filePath(QStringLiteral("Album"));
        const QString draussen = eigen.filePath(QStringLiteral("draussen"));
        for (const QString& base : {root, draussen})
            writeFile(base + "/2004/a.jpg");
        const QString stored = QStringLiteral("+:\\2004\\a.jpg");
        NamesAhead ahead(root, 32);
        long row = 0;
        const auto next = [&] {
            ahead.fill(row, LONG_MAX, [&](long) { return stored; });
            return ahead.check(row++, stored);
        };
        for (int i = 0; i < 100; ++i)
            QVERIFY(next().ok());
        QVERIFY(QDir(root).rename("2004", "2004.alt"));
        QVERIFY(QFile::link(draussen + "/2004", root + "/2004"));
        QTRY_COMPARE(next().problem, NameProblem::Outside);
        QCOMPARE(next().problem, NameProblem::Outside);
        QVERIFY(QFile::remove(root + "/2004"));
        QVERIFY(QDir(root).rename("2004.alt", "2004"));
        QTRY_VERIFY(next().ok());
    }

    // A run that ends with names offered and not taken stops the thread.
    void endsWithNamesNotTaken() {
        for (int depth : {2, 512}) {
            NamesAhead ahead(album, depth);
            ahead.fill(0, 100000, [](long) { return QStringLiteral("+:\\2004\\a.jpg"); });
            QVERIFY(ahead.check(0, QStringLiteral("+:\\2004\\a.jpg")).ok());
        }
    }
};

QTEST_GUILESS_MAIN(NamesAheadTest)
#include "tst_namesahead.moc"
