#include "display/bildvorrat.h"
#include "metafilefixtures.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

using display::Bildvorrat;
using platform::LoadedPicture;

namespace {

// A picture of 320 x 240 whose colours depend on `seed`, so that two
// fixtures never decode alike.
QImage fixture(int seed) {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y,
                qRgb((x + seed * 40) % 256, (y * 2 + seed * 70) % 256, (x + y + seed * 90) % 256));
    return image;
}

// Whether the thread tid of this process sleeps: waits on a lock, a
// condition or a semaphore (or for the disk, now and then, which only makes
// a test that waits for it weaker, never wrong).
bool schläft(pid_t tid) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "tid (name) state ...": the name may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    const qsizetype ende = line.lastIndexOf(')');
    return ende >= 0 && line.size() > ende + 2 && line.at(ende + 2) == 'S';
}

void writeJpeg(const QString& path, int seed) {
    if (!fixture(seed).save(path, "JPEG", 90))
        qFatal("cannot write %s", qPrintable(path));
}

// The decoder of the pictures under test: platform::loadPicture, counted,
// with the threads it ran on, and a gate a test can close to hold the
// decodes of worker threads (not those of the test's own thread). Standard
// library locks, so that a thread sanitizer sees through the test too.
struct Zähler {
    const std::thread::id testThread = std::this_thread::get_id();
    std::atomic<int> decodes{0};
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::counting_semaphore<> entered{0};
    std::counting_semaphore<>* gate = nullptr;

    Bildvorrat::Decoder decoder() {
        return [this](const QString& path, const QSize& size) {
            const bool worker = std::this_thread::get_id() != testThread;
            if (worker)
                entered.release();
            if (gate && worker)
                gate->acquire();
            LoadedPicture picture = platform::loadPicture(path, size);
            {
                std::lock_guard lock(mutex);
                threads.push_back(std::this_thread::get_id());
            }
            ++decodes;
            return picture;
        };
    }
    bool lastRanHere() {
        std::lock_guard lock(mutex);
        return !threads.empty() && threads.back() == testThread;
    }
    // A decode may outlive its store, not the decoder's counter.
    ~Zähler() { Bildvorrat::nachlaufAbwarten(); }

    bool waitForWorkers(int n) {
        for (int i = 0; i < n; ++i)
            if (!entered.try_acquire_for(std::chrono::seconds(5)))
                return false;
        return true;
    }
};

} // namespace

class TestBildvorrat : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        for (int i = 0; i < 4; ++i)
            writeJpeg(path(QStringLiteral("%1.jpg").arg(i)), i);
    }

    // A picture decoded ahead in a worker is the picture a direct load gives,
    // and taking it (again) decodes nothing more.
    void aRequestedPictureIsTheDirectLoad() {
        Zähler zähler;
        Bildvorrat vorrat(2, zähler.decoder());
        const QString file = path(QStringLiteral("0.jpg"));
        const QSize size(160, 120);
        vorrat.request(file, size);
        QTRY_COMPARE(zähler.decodes.load(), 1);
        QVERIFY(!zähler.lastRanHere());
        const LoadedPicture direct = platform::loadPicture(file, size);
        for (int i = 0; i < 2; ++i) {
            const LoadedPicture taken = vorrat.take(file, size);
            QVERIFY(taken.ok());
            QCOMPARE(taken.image.size(), size);
            QCOMPARE(taken.size, QSize(320, 240));
            QVERIFY(taken.image == direct.image);
        }
        QCOMPARE(zähler.decodes.load(), 1);
    }

    // Nothing requested: take decodes in the calling thread, like a direct
    // load, and keeps the picture.
    void takeWithoutRequestDecodesHere() {
        Zähler zähler;
        Bildvorrat vorrat(2, zähler.decoder());
        const QString file = path(QStringLiteral("1.jpg"));
        const LoadedPicture taken = vorrat.take(file, QSize(80, 60));
        QCOMPARE(zähler.decodes.load(), 1);
        QVERIFY(zähler.lastRanHere());
        QVERIFY(taken.image == platform::loadPicture(file, QSize(80, 60)).image);
        QVERIFY(vorrat.holds(file, QSize(80, 60)));
    }

    // Only exactly the requested path and size is served from what was
    // decoded ahead.
    void anotherSizeIsDecodedAnew_data() {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("taken");
        QTest::addColumn<int>("decodes");
        QTest::newRow("same size") << QSize(160, 120) << QSize(160, 120) << 1;
        QTest::newRow("smaller") << QSize(160, 120) << QSize(80, 60) << 2;
        QTest::newRow("other proportions") << QSize(160, 120) << QSize(160, 100) << 2;
        QTest::newRow("own size after a scaled one") << QSize(160, 120) << QSize() << 2;
        QTest::newRow("scaled after the own size") << QSize() << QSize(320, 240) << 2;
    }
    void anotherSizeIsDecodedAnew() {
        QFETCH(QSize, requested);
        QFETCH(QSize, taken);
        QFETCH(int, decodes);
        Zähler zähler;
        Bildvorrat vorrat(2, zähler.decoder());
        const QString file = path(QStringLiteral("2.jpg"));
        vorrat.request(file, requested);
        QTRY_COMPARE(zähler.decodes.load(), 1);
        const LoadedPicture picture = vorrat.take(file, taken);
        QCOMPARE(zähler.decodes.load(), decodes);
        QVERIFY(picture.image == platform::loadPicture(file, taken).image);
        QCOMPARE(picture.image.size(), taken.isValid() ? taken : QSize(320, 240));
    }

    // A file changed after its picture was decoded ahead is decoded again:
    // the viewer shows what the file holds now.
    void aChangedFileIsNotServed_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("rewritten with another picture") << "rewrite";
        QTest::newRow("same bytes, new time") << "touch";
        QTest::newRow("replaced by another file") << "replace";
        QTest::newRow("deleted") << "delete";
    }
    void aChangedFileIsNotServed() {
        QFETCH(QString, change);
        Zähler zähler;
        Bildvorrat vorrat(2, zähler.decoder());
        const QString file = path(QStringLiteral("changing.jpg"));
        writeJpeg(file, 5);
        const QImage before = platform::loadPicture(file).image;
        vorrat.request(file, QSize());
        QTRY_COMPARE(zähler.decodes.load(), 1);
        if (change == QLatin1String("rewrite")) {
            writeJpeg(file, 6);
        } else if (change == QLatin1String("touch")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(10),
                                  QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("replace")) {
            const QString other = path(QStringLiteral("other.jpg"));
            writeJpeg(other, 7);
            QCOMPARE(std::rename(QFile::encodeName(other).constData(),
                                 QFile::encodeName(file).constData()),
                     0);
        } else {
            QVERIFY(QFile::remove(file));
        }
        const LoadedPicture taken = vorrat.take(file, QSize());
        QCOMPARE(zähler.decodes.load(), 2);
        const LoadedPicture now = platform::loadPicture(file);
        QCOMPARE(taken.ok(), now.ok());
        QVERIFY(taken.image == now.image);
        if (change == QLatin1String("touch"))
            QVERIFY(taken.image == before);
        else
            QVERIFY(taken.image != before);
        // A request for the changed file starts a new decode as well.
        if (now.ok()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(10),
                                  QFileDevice::FileModificationTime));
            f.close();
            vorrat.request(file, QSize());
            QTRY_COMPARE(zähler.decodes.load(), 3);
        }
    }

    // take() while the worker still decodes waits for that decode instead of
    // decoding the picture a second time.
    void takeWaitsForTheRunningDecode() {
        Zähler zähler;
        std::counting_semaphore<> gate{0};
        zähler.gate = &gate;
        Bildvorrat vorrat(2, zähler.decoder());
        const QString file = path(QStringLiteral("3.jpg"));
        vorrat.request(file, QSize(160, 120));
        QVERIFY(zähler.waitForWorkers(1));
        // The gate opens once take() waits (or has returned, which is the
        // fault); the order shows that take() waited for the worker.
        const pid_t testThread = gettid();
        std::atomic<bool> geoeffnet{false}, zurück{false};
        std::thread opener([&] {
            while (!zurück && !schläft(testThread))
                std::this_thread::yield();
            geoeffnet = true;
            gate.release();
        });
        const LoadedPicture taken = vorrat.take(file, QSize(160, 120));
        const bool nachDemÖffnen = geoeffnet.load();
        zurück = true;
        opener.join();
        QVERIFY(nachDemÖffnen);
        QCOMPARE(zähler.decodes.load(), 1);
        QVERIFY(!zähler.lastRanHere());
        QVERIFY(taken.image == platform::loadPicture(file, QSize(160, 120)).image);
    }

    // A request still queued behind busy workers is decoded by take() at once
    // rather than waited for.
    void takeDecodesHereWhatNoWorkerStarted() {
        Zähler zähler;
        std::counting_semaphore<> gate{0};
        zähler.gate = &gate;
        Bildvorrat vorrat(3, zähler.decoder());
        vorrat.request(path(QStringLiteral("0.jpg")), QSize(40, 30));
        vorrat.request(path(QStringLiteral("1.jpg")), QSize(40, 30));
        QVERIFY(zähler.waitForWorkers(2)); // both workers are held
        vorrat.request(path(QStringLiteral("2.jpg")), QSize(40, 30));
        const LoadedPicture taken = vorrat.take(path(QStringLiteral("2.jpg")), QSize(40, 30));
        QVERIFY(zähler.lastRanHere());
        QVERIFY(taken.ok());
        QCOMPARE(zähler.decodes.load(), 1);
        gate.release(2);
        // Until every request has been run or dropped, the queued one too,
        // which found its picture taken.
        Bildvorrat::nachlaufAbwarten();
        QCOMPARE(zähler.decodes.load(), 3);
    }

    // Only the most recently used pictures are kept: the shown one and the
    // next.
    void keepsTheMostRecentlyUsed() {
        Zähler zähler;
        Bildvorrat vorrat(2, zähler.decoder());
        const QSize size(40, 30);
        const QString a = path(QStringLiteral("0.jpg")), b = path(QStringLiteral("1.jpg")),
                      c = path(QStringLiteral("2.jpg"));
        vorrat.request(a, size);
        vorrat.request(b, size);
        vorrat.take(a, size);
        vorrat.request(c, size);
        QVERIFY(vorrat.holds(a, size));
        QVERIFY(!vorrat.holds(b, size));
        QVERIFY(vorrat.holds(c, size));
        vorrat.clear();
        QVERIFY(!vorrat.holds(a, size));
        QVERIFY(!vorrat.holds(c, size));
    }

    // Metafiles are drawn by libraries not known to be safe in threads: they
    // are left to take(), which draws them in the caller's thread.
    void metafilesAreDrawnByTake() {
        Zähler zähler;
        Bildvorrat vorrat(2, zähler.decoder());
        const QString file = path(QStringLiteral("drawing.wmf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(metafilefixtures::wmf(64, 48, Qt::red, Qt::blue));
        f.close();
        vorrat.request(file, QSize(32, 24));
        Bildvorrat::nachlaufAbwarten(); // the worker has been at it
        QCOMPARE(zähler.decodes.load(), 0);
        const LoadedPicture taken = vorrat.take(file, QSize(32, 24));
        QCOMPARE(zähler.decodes.load(), 1);
        QVERIFY(zähler.lastRanHere());
        QVERIFY(taken.ok());
        QVERIFY(taken.isMetafile);
        QCOMPARE(taken.image.size(), QSize(32, 24));
    }

    // A picture that cannot be loaded comes back from take() with its error,
    // so the caller reports it when it shows it, as after a direct load.
    void aFailureComesBackFromTake() {
        Bildvorrat vorrat;
        const QString file = path(QStringLiteral("missing.jpg"));
        vorrat.request(file, QSize(40, 30));
        const LoadedPicture taken = vorrat.take(file, QSize(40, 30));
        QVERIFY(!taken.ok());
        QVERIFY(taken.image.isNull());
        QVERIFY(taken.error.contains(file));
    }

    // Several threads requesting, taking and clearing at once, a few hundred
    // times each: every picture taken is the one asked for.
    void concurrentUseHoldsTogether() {
        const QSize sizes[] = {QSize(80, 60), QSize(40, 30)};
        QMap<QString, QImage> expected;
        QStringList files;
        for (int i = 0; i < 4; ++i) {
            const QString file = path(QStringLiteral("%1.jpg").arg(i));
            files << file;
            for (const QSize& s : sizes)
                expected.insert(file + QString::number(s.width()),
                                platform::loadPicture(file, s).image);
        }
        Bildvorrat vorrat(2);
        std::atomic<int> wrong{0}, taken{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t)
            threads.emplace_back([&, t] {
                QRandomGenerator random(quint32(t + 1));
                for (int i = 0; i < 300; ++i) {
                    const QString& file = files.at(random.bounded(4));
                    const QSize& size = sizes[random.bounded(2)];
                    switch (random.bounded(8)) {
                    case 0:
                        vorrat.clear();
                        break;
                    case 1:
                        vorrat.holds(file, size);
                        break;
                    case 2:
                    case 3:
                    case 4: {
                        const LoadedPicture picture = vorrat.take(file, size);
                        ++taken;
                        if (!picture.ok() ||
                            picture.image != expected.value(file + QString::number(size.width())))
                            ++wrong;
                        break;
                    }
                    default:
                        vorrat.request(file, size);
                    }
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY(taken.load() > 500);
        QCOMPARE(wrong.load(), 0);
    }

    // Destroying stores while their workers decode: what was not started is
    // never started, what runs finishes on its own.
    void destroyedWhileDecoding() {
        Zähler zähler;
        for (int i = 0; i < 200; ++i) {
            Bildvorrat vorrat(2, zähler.decoder());
            vorrat.request(path(QStringLiteral("%1.jpg").arg(i % 4)), QSize(40, 30));
            vorrat.request(path(QStringLiteral("%1.jpg").arg((i + 1) % 4)), QSize(40, 30));
            vorrat.request(path(QStringLiteral("%1.jpg").arg((i + 2) % 4)), QSize(40, 30));
            if (i % 3 == 0)
                QVERIFY(vorrat.take(path(QStringLiteral("%1.jpg").arg(i % 4)), QSize(40, 30)).ok());
        }
        Bildvorrat::nachlaufAbwarten();
        const int after = zähler.decodes.load();
        QVERIFY(after > 0);
        // Every request was run or dropped when the wait returned: a store
        // made now decodes its one picture, and nothing of before comes along.
        {
            Bildvorrat danach(2, zähler.decoder());
            danach.request(path(QStringLiteral("0.jpg")), QSize(20, 15));
            QTRY_COMPARE(zähler.decodes.load(), after + 1);
        }
        Bildvorrat::nachlaufAbwarten();
        QCOMPARE(zähler.decodes.load(), after + 1);
    }

    // The store goes without waiting for a decode its worker is in (the
    // window would stand still meanwhile); the decode finishes afterwards.
    void destructionDoesNotWaitForARunningDecode() {
        Zähler zähler;
        std::counting_semaphore<> gate(0);
        zähler.gate = &gate;
        std::atomic<bool> geoeffnet{false};
        std::binary_semaphore weg{0};
        std::thread öffner;
        {
            Bildvorrat vorrat(2, zähler.decoder());
            vorrat.request(path(QStringLiteral("0.jpg")), QSize(40, 30));
            QVERIFY(zähler.waitForWorkers(1));
            // The gate opens once the store is gone. Should the store wait
            // after all, it waits until this gives up, and the order shows it.
            öffner = std::thread([&] {
                (void)weg.try_acquire_for(std::chrono::seconds(20));
                geoeffnet = true;
                gate.release();
            });
        }
        const bool gewartet = geoeffnet.load();
        weg.release();
        öffner.join();
        QVERIFY(!gewartet);
        Bildvorrat::nachlaufAbwarten();
        QCOMPARE(zähler.decodes.load(), 1);
    }

    // A decoder that throws fails its picture, in a worker and in take(),
    // and the store goes on serving other pictures.
    void aThrowingDecoderFailsItsPicture_data() {
        QTest::addColumn<bool>("vorab"); // decoded ahead in a worker
        QTest::addColumn<int>("art");    // 0 a std::exception, 1 anything else
        QTest::newRow("worker, std::exception") << true << 0;
        QTest::newRow("worker, other") << true << 1;
        QTest::newRow("take, std::exception") << false << 0;
        QTest::newRow("take, other") << false << 1;
    }
    void aThrowingDecoderFailsItsPicture() {
        QFETCH(bool, vorab);
        QFETCH(int, art);
        const QString schlecht = path(QStringLiteral("1.jpg"));
        Bildvorrat vorrat(2, [schlecht, art](const QString& file, const QSize& size) {
            if (file == schlecht) {
                if (art == 0)
                    throw std::runtime_error("decoder broke");
                throw 42;
            }
            return platform::loadPicture(file, size);
        });
        if (vorab)
            vorrat.request(schlecht, QSize(40, 30));
        const LoadedPicture taken = vorrat.take(schlecht, QSize(40, 30));
        QVERIFY(!taken.ok());
        QVERIFY(taken.error.startsWith(schlecht));
        if (art == 0)
            QVERIFY(taken.error.contains(QLatin1String("decoder broke")));
        // A second caller does not wait for ever for the failed picture.
        QVERIFY(!vorrat.take(schlecht, QSize(40, 30)).ok());
        vorrat.request(path(QStringLiteral("2.jpg")), QSize(40, 30));
        QVERIFY(vorrat.take(path(QStringLiteral("2.jpg")), QSize(40, 30)).ok());
    }
};

QTEST_MAIN(TestBildvorrat)
#include "tst_bildvorrat.moc"
