// Copies on worker threads, handed back in the order asked for, and taken
// back when the caller stops before taking them.

#include "files/copyqueue.h"
#include "filesfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using filesfixture::entries;
using filesfixture::readAll;
using filesfixture::writeFile;
using platform::files::CopyQueue;
using platform::files::CopyStatus;

namespace {

QString nummer(int i) {
    return QStringLiteral("%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
}

platform::files::CopyOptions neu() {
    platform::files::CopyOptions o;
    o.createFolders = true;
    o.sync = false;
    o.startWriteBack = true;
    return o;
}

} // namespace

class CopyQueueTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    QString von, nach;

    // n source files "000.jpg"..., each holding its own number; the ones in
    // fehlend are missing.
    void quellen(int n, const QList<int>& fehlend = {}) {
        for (int i = 0; i < n; ++i)
            if (!fehlend.contains(i))
                writeFile(QDir(von).filePath(nummer(i)), QByteArray::number(i));
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        von = dir->filePath(QStringLiteral("von"));
        nach = dir->filePath(QStringLiteral("nach/2004"));
        QDir().mkpath(von);
    }
    void cleanup() { dir.reset(); }

    // Many copies at once: each result belongs to the copy asked for in its
    // turn (a missing source and a taken name among them), the existing file
    // keeps its content, and no temporary file is left.
    void resultsComeInTheOrderAskedFor() {
        const int n = 60;
        quellen(n, {17});
        writeFile(QDir(nach).filePath(nummer(40)), "alt");
        CopyQueue kopien(4);
        for (int i = 0; i < n; ++i)
            kopien.push(QDir(von).filePath(nummer(i)), QDir(nach).filePath(nummer(i)), neu());
        QCOMPARE(kopien.pending(), qsizetype(n));
        for (int i = 0; i < n; ++i) {
            const auto r = kopien.take();
            const CopyStatus erwartet = i == 17   ? CopyStatus::SourceMissing
                                        : i == 40 ? CopyStatus::TargetExists
                                                  : CopyStatus::Copied;
            QCOMPARE(r.status, erwartet);
            if (r.ok())
                QCOMPARE(readAll(QDir(nach).filePath(nummer(i))), QByteArray::number(i));
        }
        QCOMPARE(kopien.pending(), qsizetype(0));
        QCOMPARE(readAll(QDir(nach).filePath(nummer(40))), QByteArray("alt"));
        QCOMPARE(entries(nach).size(), n - 1);
        QVERIFY(kopien.discard().empty());
        QCOMPARE(entries(nach).size(), n - 1);
    }

    // A stop after some results: the copies taken stay, those not taken go
    // again whether they were made or not, and what was there before stays;
    // the queue's end does the same.
    void copiesNotTakenAreTakenBack_data() {
        QTest::addColumn<bool>("durchDasEnde");
        QTest::newRow("discard") << false;
        QTest::newRow("the queue's end") << true;
    }
    void copiesNotTakenAreTakenBack() {
        QFETCH(bool, durchDasEnde);
        const int n = 40, genommen = 5;
        quellen(n);
        writeFile(QDir(nach).filePath(nummer(30)), "alt");
        {
            CopyQueue kopien(3);
            for (int i = 0; i < n; ++i)
                kopien.push(QDir(von).filePath(nummer(i)), QDir(nach).filePath(nummer(i)), neu());
            for (int i = 0; i < genommen; ++i)
                QVERIFY(kopien.take().ok());
            if (!durchDasEnde) {
                QVERIFY(kopien.discard().empty());
                QCOMPARE(kopien.pending(), qsizetype(0));
            }
        }
        QStringList erwartet;
        for (int i = 0; i < genommen; ++i)
            erwartet << nummer(i);
        erwartet << nummer(30);
        QCOMPARE(entries(nach), erwartet);
        QCOMPARE(readAll(QDir(nach).filePath(nummer(30))), QByteArray("alt"));
        QCOMPARE(readAll(QDir(nach).filePath(nummer(4))), QByteArray("4"));
        QCOMPARE(entries(von).size(), n);
    }

    // A copy not taken that was changed since it was made is no longer the
    // queue's to remove: it stays and is reported.
    void aChangedCopyIsReportedNotRemoved() {
        quellen(2);
        CopyQueue kopien(1);
        for (int i = 0; i < 2; ++i)
            kopien.push(QDir(von).filePath(nummer(i)), QDir(nach).filePath(nummer(i)), neu());
        QVERIFY(kopien.take().ok());
        QTRY_VERIFY(QFile::exists(QDir(nach).filePath(nummer(1))));
        writeFile(QDir(nach).filePath(nummer(1)), "anders");
        const auto geblieben = kopien.discard();
        QCOMPARE(int(geblieben.size()), 1);
        QCOMPARE(geblieben.front().path, QDir(nach).filePath(nummer(1)));
        QCOMPARE(geblieben.front().undo.status, platform::files::UndoCopyStatus::Changed);
        QCOMPARE(readAll(QDir(nach).filePath(nummer(1))), QByteArray("anders"));
        QCOMPARE(entries(nach), (QStringList{nummer(0), nummer(1)}));
    }
};

QTEST_GUILESS_MAIN(CopyQueueTest)
#include "tst_copyqueue.moc"
