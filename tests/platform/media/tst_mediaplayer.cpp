#include "audiofixtures.h"
#include "media/mediaplayer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMediaPlayer>
#include <QMenu>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>
#include <mutex>

namespace {

// Made by tools/make-video-clips.sh: one second each, 160 x 120.
QString clip(const QString& name) {
    return QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/video/") + name;
}

const QSize clipSize(160, 120);
// Generous for a one-second clip on a loaded machine.
constexpr int endTimeoutMs = 15000;
// A clip played from its start shows about a second of pictures; one that
// shows much less of it skipped most of them.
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

// The pictures the player's video receives, by their times in the clip: what
// a play showed of the clip, told by the pipeline rather than by a clock.
class PictureLog {
public:
    explicit PictureLog(platform::MediaPlayer& player) {
        auto* pipeline = player.findChild<QMediaPlayer*>();
        Q_ASSERT(pipeline && pipeline->videoSink());
        // Direct: the sink signals from the decoding thread.
        m_connection = QObject::connect(pipeline->videoSink(), &QVideoSink::videoFrameChanged,
                                        [times = m_times](const QVideoFrame& frame) {
                                            if (!frame.isValid())
                                                return;
                                            std::lock_guard lock(times->mutex);
                                            if (times->first < 0)
                                                times->first = frame.startTime();
                                            times->lastEnd = frame.endTime();
                                        });
    }
    ~PictureLog() { QObject::disconnect(m_connection); }
    PictureLog(const PictureLog&) = delete;
    PictureLog& operator=(const PictureLog&) = delete;

    void clear() {
        std::lock_guard lock(m_times->mutex);
        m_times->first = m_times->lastEnd = -1;
    }
    // The clip time of the first picture since clear(), in microseconds; -1
    // before one came.
    qint64 firstStart() const {
        std::lock_guard lock(m_times->mutex);
        return m_times->first;
    }
    // How much of the clip the pictures since clear() cover, in milliseconds.
    qint64 shownMs() const {
        std::lock_guard lock(m_times->mutex);
        return m_times->first < 0 ? 0 : (m_times->lastEnd - m_times->first) / 1000;
    }

private:
    struct Times {
        std::mutex mutex;
        qint64 first = -1;
        qint64 lastEnd = -1;
    };
    std::shared_ptr<Times> m_times = std::make_shared<Times>();
    QMetaObject::Connection m_connection;
};

// Plays the loaded clip to its end, with exactly one end; what it showed goes
// into `log`. With `picture` it also needs a picture to show while it plays.
// Without `andAfter` it does not wait whether a second end follows: the
// caller plays again at once, and a late end of this play shows in the
// count of the next.
void playToEnd(platform::MediaPlayer& player, PictureLog& log, bool picture = false,
               bool andAfter = true) {
    QSignalSpy ended(&player, &platform::MediaPlayer::endOfStream);
    log.clear();
    QVERIFY(player.play());
    QCOMPARE(player.playState(), platform::MediaPlayer::Playing);
    if (picture)
        QVERIFY2(QTest::qWaitFor([&] { return !ended.isEmpty() || showsPicture(player); },
                                 endTimeoutMs) &&
                     ended.isEmpty(),
                 "no picture while it played");
    if (ended.isEmpty())
        QVERIFY(ended.wait(endTimeoutMs));
    // Exactly one end per play.
    if (andAfter)
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
    QCOMPARE(ended.count(), 1);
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

        PictureLog log(player);
        playToEnd(player, log, true, false);
        if (QTest::currentTestFailed())
            return;
        const qint64 start = log.firstStart();
        QVERIFY2(log.shownMs() >= fullPlayMs, qPrintable(QString::number(log.shownMs())));
        QVERIFY(player.playState() != platform::MediaPlayer::Playing);
        QCOMPARE(player.fileName(), clip(file));
        // The video stays at its end.
        QVERIFY(showsPicture(player));
        // Played again after its end, it starts over and shows it all.
        playToEnd(player, log);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(log.firstStart(), start);
        QVERIFY2(log.shownMs() >= fullPlayMs, qPrintable(QString::number(log.shownMs())));
    }

    void stopHaltsAndTheNextPlayStartsOver() {
        platform::MediaPlayer player;
        player.setAutoSize(true);
        player.show();
        player.setFileName(clip("clip.mpg"));
        QSignalSpy ended(&player, &platform::MediaPlayer::endOfStream);
        PictureLog log(player);
        QVERIFY(player.play());
        QCOMPARE(player.playState(), platform::MediaPlayer::Playing);
        QVERIFY(player.play()); // playing already: stays so
        // The widget may still show the picture the load prepared before the
        // play began: the start is the first picture the play itself brought.
        QTRY_VERIFY(showsPicture(player) && log.firstStart() >= 0);
        const qint64 start = log.firstStart();
        QCOMPARE(player.playState(), platform::MediaPlayer::Playing);
        player.stop();
        QVERIFY(player.playState() != platform::MediaPlayer::Playing);
        QCOMPARE(player.fileName(), clip("clip.mpg"));
        // Not even once the clip would have been over.
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
        QCOMPARE(ended.count(), 0);
        // The picture where it stopped stays.
        QVERIFY(showsPicture(player));

        playToEnd(player, log);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(log.firstStart(), start);
        QVERIFY2(log.shownMs() >= fullPlayMs, qPrintable(QString::number(log.shownMs())));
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

        QSignalSpy sources(player.findChild<QMediaPlayer*>(), &QMediaPlayer::sourceChanged);
        player.setFileName(path);
        // What is no file is refused at once: the pipeline, which may take up
        // to its stall limit to give up on a file, never gets it.
        if (name == "fehlt.avi" || name == "ordner.mpg")
            for (const QList<QVariant>& source : sources)
                QCOMPARE(source.first().toUrl(), QUrl());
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
        // The video that played does not end into the empty player, not even
        // once it would have been over.
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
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
