#include "media/mediaplayer.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Made by tools/make-video-clips.sh: one second each, 160 x 120.
QString clip(const QString& name) {
    return QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/video/") + name;
}

const QSize clipSize(160, 120);
// Generous for a one-second clip on a loaded machine.
constexpr int endTimeoutMs = 15000;
// A clip played from its start lasts about a second; one that ends much
// sooner skipped most of its pictures.
constexpr int fullPlayMs = 600;

// Whether the player shows a picture of the clip: the test pattern is mostly
// bright colours, the player without a picture black.
bool showsPicture(platform::MediaPlayer& player) {
    const QImage image = player.grab().toImage();
    int bright = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bright += qGray(image.pixel(x, y)) > 64;
    return bright * 2 > image.width() * image.height();
}

// Plays the loaded clip to its end; returns how long it took, or -1. With
// `picture` it also needs a picture to show while it plays.
qint64 playToEnd(platform::MediaPlayer& player, bool picture = false) {
    QSignalSpy ended(&player, &platform::MediaPlayer::endOfStream);
    QElapsedTimer clock;
    clock.start();
    if (!player.play() || player.playState() != platform::MediaPlayer::Playing)
        return -1;
    bool shown = false;
    while (picture && !shown && ended.isEmpty() && clock.elapsed() < endTimeoutMs) {
        shown = showsPicture(player);
        QTest::qWait(10);
    }
    if (picture && !shown)
        return -1;
    if (ended.isEmpty() && !ended.wait(endTimeoutMs))
        return -1;
    const qint64 took = clock.elapsed();
    // Exactly one end per play.
    QTest::qWait(100);
    return ended.count() == 1 ? took : -1;
}

class MediaPlayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyClipLoadsAndPlaysToItsEndTwice_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("avi mpeg4 + pcm") << "clip.avi";
        QTest::newRow("mpg mpeg1 + mp2") << "clip.mpg";
        QTest::newRow("mov mjpeg + aac") << "clip.mov";
        QTest::newRow("wmv wmv2 + wma") << "clip.wmv";
        QTest::newRow("avi without sound") << "silent.avi";
    }
    void everyClipLoadsAndPlaysToItsEndTwice() {
        QFETCH(QString, file);
        platform::MediaPlayer player;
        player.resize(40, 30);
        player.show();
        player.setFileName(clip(file));
        QCOMPARE(player.fileName(), clip(file));
        QCOMPARE(player.videoSize(), clipSize);
        QCOMPARE(player.playState(), platform::MediaPlayer::Stopped);
        // Auto sizing is off: the caller's size stays.
        QCOMPARE(player.size(), QSize(40, 30));
        QVERIFY(!showsPicture(player));

        const qint64 first = playToEnd(player, true);
        QVERIFY2(first >= fullPlayMs, qPrintable(QString::number(first)));
        QVERIFY(player.playState() != platform::MediaPlayer::Playing);
        QCOMPARE(player.fileName(), clip(file));
        // The video stays at its end.
        QVERIFY(showsPicture(player));
        // Played again after its end, it starts over and shows it all.
        const qint64 second = playToEnd(player);
        QVERIFY2(second >= fullPlayMs, qPrintable(QString::number(second)));
    }

    void stopHaltsAndTheNextPlayStartsOver() {
        platform::MediaPlayer player;
        player.setAutoSize(true);
        player.show();
        player.setFileName(clip("clip.mpg"));
        QSignalSpy ended(&player, &platform::MediaPlayer::endOfStream);
        QVERIFY(player.play());
        QCOMPARE(player.playState(), platform::MediaPlayer::Playing);
        QVERIFY(player.play()); // playing already: stays so
        QTest::qWait(300);
        QCOMPARE(player.playState(), platform::MediaPlayer::Playing);
        player.stop();
        QVERIFY(player.playState() != platform::MediaPlayer::Playing);
        QCOMPARE(player.fileName(), clip("clip.mpg"));
        QTest::qWait(1200);
        QCOMPARE(ended.count(), 0);
        // The picture where it stopped stays.
        QVERIFY(showsPicture(player));

        const qint64 again = playToEnd(player);
        QVERIFY2(again >= fullPlayMs, qPrintable(QString::number(again)));
    }

    void refusedFilesReadBackEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QByteArray noise(64 * 1024, '\0');
        QRandomGenerator random(20040607);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("missing") << "fehlt.avi" << QByteArray();
        QTest::newRow("random bytes") << "x.mov" << noise;
        QTest::newRow("empty file") << "leer.avi" << QByteArray("");
        QTest::newRow("folder") << "ordner.mpg" << QByteArray();
    }
    void refusedFilesReadBackEmpty() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (name == "ordner.mpg") {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        platform::MediaPlayer player;
        player.setAutoSize(true);
        player.resize(40, 30);
        // A refused file replaces the video loaded before it.
        player.setFileName(clip("clip.avi"));
        QCOMPARE(player.size(), clipSize);

        QElapsedTimer clock;
        clock.start();
        player.setFileName(path);
        if (name == "fehlt.avi")
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(player.fileName(), QString());
        QVERIFY(!player.videoSize().isValid());
        QVERIFY(!player.play());
        QCOMPARE(player.playState(), platform::MediaPlayer::Stopped);
        QCOMPARE(player.size(), clipSize);
    }

    void unloadingLeavesNothingToPlay() {
        platform::MediaPlayer player;
        QVERIFY(!player.play());
        QVERIFY(!player.videoSize().isValid());
        player.setFileName(clip("clip.wmv"));
        QSignalSpy ended(&player, &platform::MediaPlayer::endOfStream);
        QVERIFY(player.play());
        player.resize(clipSize);
        player.show();
        QTRY_VERIFY(showsPicture(player));
        player.setFileName(QString());
        QCOMPARE(player.fileName(), QString());
        QVERIFY(!player.videoSize().isValid());
        QCOMPARE(player.playState(), platform::MediaPlayer::Stopped);
        QVERIFY(!player.play());
        QVERIFY(!showsPicture(player));
        // The video that played does not end into the empty player.
        QTest::qWait(1500);
        QCOMPARE(ended.count(), 0);
    }

    // The player measures MPEG and QuickTime files from their first picture,
    // the others from what the container says; both must size the widget.
    void autoSizeFollowsVideoAndDisplaySize_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("avi") << "clip.avi";
        QTest::newRow("mpg") << "clip.mpg";
        QTest::newRow("mov") << "clip.mov";
    }
    void autoSizeFollowsVideoAndDisplaySize() {
        QFETCH(QString, file);
        platform::MediaPlayer player;
        player.resize(10, 10);
        player.show();
        player.setAutoSize(true);
        QCOMPARE(player.size(), QSize(10, 10)); // nothing loaded to size to
        player.setFileName(clip(file));
        QCOMPARE(player.size(), clipSize);
        player.setDisplaySize(1);
        QCOMPARE(player.displaySize(), 1);
        QCOMPARE(player.size(), clipSize * 2);
        player.setDisplaySize(2);
        QCOMPARE(player.size(), clipSize / 2);
        player.setDisplaySize(7); // not one of the player's sizes
        QCOMPARE(player.displaySize(), 2);
        QCOMPARE(player.size(), clipSize / 2);

        // The display size carries over to the next video.
        player.setDisplaySize(1);
        player.setFileName(QString());
        player.hide();
        player.resize(0, 5);
        player.setFileName(clip("clip.wmv"));
        player.show();
        QCOMPARE(player.size(), clipSize * 2);
        // The video fills the player.
        auto* video = player.findChild<QWidget*>("video");
        QVERIFY(video);
        QCOMPARE(video->geometry(), player.rect());

        // Without auto sizing neither a load nor the display size touches the size.
        player.setAutoSize(false);
        player.resize(50, 40);
        player.setDisplaySize(0);
        player.setFileName(clip(file));
        QCOMPARE(player.size(), QSize(50, 40));
        QCOMPARE(video->geometry(), player.rect());
        player.setAutoSize(true);
        QCOMPARE(player.size(), clipSize);
    }

    // Presses reach the player as a user makes them: through the window, on
    // the point where the video shows.
    void mouseDownForEveryButton() {
        QWidget window;
        window.resize(400, 300);
        auto* player = new platform::MediaPlayer(&window);
        player->move(20, 10);
        player->setAutoSize(true);
        player->setFileName(clip("clip.avi"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(player->play());

        auto* menu = player->findChild<QMenu*>("displaySizeMenu");
        QVERIFY(menu);
        QList<QList<int>> downs;
        bool menuOpenAtMouseDown = true;
        connect(player, &platform::MediaPlayer::mouseDown, this,
                [&](int button, int shift, int x, int y) {
                    downs << QList<int>{button, shift, x, y};
                    menuOpenAtMouseDown = menu->isVisible();
                });

        QWindow* handle = window.windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(30, 25));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(30, 25));
        QTest::mousePress(handle, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                          QPoint(170, 120));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(170, 120));
        QTest::mousePress(handle, Qt::MiddleButton, Qt::NoModifier, QPoint(21, 11));
        QTest::mouseRelease(handle, Qt::MiddleButton, Qt::NoModifier, QPoint(21, 11));
        // Outside the player: not the player's press.
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        QCOMPARE(downs, (QList<QList<int>>{{1, 0, 10, 15}, {1, 3, 150, 110}, {4, 0, 1, 1}}));
        QVERIFY(!menu->isVisible());

        // The right button reports its press, then offers the display sizes.
        QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, QPoint(60, 50));
        QCOMPARE(downs.size(), 4);
        QCOMPARE(downs.last(), (QList<int>{2, 0, 40, 40}));
        QVERIFY(!menuOpenAtMouseDown);
        QVERIFY(menu->isVisible());
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QVERIFY(actions[0]->isChecked());
        QAction* twice = actions[1];
        QCOMPARE(twice->data().toInt(), 1);
        menu->hide();
        twice->trigger();
        QCOMPARE(player->displaySize(), 1);
        QCOMPARE(player->size(), clipSize * 2);

        QTest::mousePress(handle, Qt::LeftButton, Qt::AltModifier, QPoint(25, 16));
        QCOMPARE(downs.size(), 5);
        QCOMPARE(downs.last(), (QList<int>{1, 4, 5, 6}));
    }
};

} // namespace

QTEST_MAIN(MediaPlayerTest)
#include "tst_mediaplayer.moc"
