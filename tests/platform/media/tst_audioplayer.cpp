#include "audiofixtures.h"
#include "media/audioplayer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::AudioPlayer;

namespace {

// The stall limit of the tests that wait for a stall, or for a title longer
// than the limit: shorter than the program's, so that they wait seconds
// rather than tens of them, and long enough that a busy machine does not
// stall a pipeline that moves.
constexpr int testStallLimitMs = 3000;

// Waits for the end of what plays; false when no end came in time, or more
// than one, or a failure. With `andAfter`, also when anything more came in
// the time another title takes to play; without, the caller opens the next
// title at once, after which nothing of this one is heard of anyway.
bool playsToItsEnd(AudioPlayer& player, QSignalSpy& ended, const QSignalSpy& failed,
                   bool andAfter = true) {
    if (ended.isEmpty() && !ended.wait(audiofixtures::endTimeoutMs))
        return false;
    // Exactly one end, and nothing more after it.
    if (andAfter && !audiofixtures::anotherTitlePlayedThrough())
        return false;
    return ended.count() == 1 && failed.isEmpty() && player.playState() != AudioPlayer::Playing;
}

// Waits until the title has begun to move.
bool hasBegun(AudioPlayer& player) {
    const QSlider* position = player.findChild<QSlider*>("position");
    return QTest::qWaitFor([&] { return position->value() > 0; }, audiofixtures::endTimeoutMs);
}

class AudioPlayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKindPlaysToItsEndAndAgain_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"wav", "mp3", "wma", "mid"})
            QTest::newRow(kind) << kind;
    }
    void everyKindPlaysToItsEndAndAgain() {
        QFETCH(QString, kind);
        AudioPlayer player;
        player.resize(600, 40);
        player.show();
        audiofixtures::StripPositions positions(player);
        for (int run = 1; run <= 2; ++run) {
            QSignalSpy ended(&player, &AudioPlayer::endOfStream);
            QSignalSpy failed(&player, &AudioPlayer::loadFailed);
            positions.clear();
            player.open(audiofixtures::clip(kind));
            QCOMPARE(player.fileName(), audiofixtures::clip(kind));
            QTRY_COMPARE(player.playState(), AudioPlayer::Playing);
            // What the first run might still say after its end is dropped
            // by the second run's opening: only the last run waits for it.
            QVERIFY(playsToItsEnd(player, ended, failed, run == 2));
            QVERIFY2(positions.wentThrough(), qPrintable(QStringLiteral("run %1").arg(run)));
            QCOMPARE(ended.first().first().toBool(), true);
            // The strip shows the clip's length.
            QVERIFY(player.findChild<QLabel*>("time")->text().endsWith(" / 0:01"));
            QVERIFY(player.findChild<QSlider*>("position")->maximum() >= 1000);
        }
    }

    // Whatever the reason, a refusal comes later, from the event loop, once.
    void refusalsComeOnceAndLater_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: no file
        QByteArray noise(8 * 1024, '\0');
        QRandomGenerator random(20040607);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("missing") << "fehlt.wav" << QByteArray();
        QTest::newRow("folder") << "ordner.wma" << QByteArray();
        QTest::newRow("empty file") << "leer.wav" << QByteArray("");
        QTest::newRow("random bytes") << "rauschen.mp3" << noise;
        QTest::newRow("text named midi") << "text.mid" << QByteArray("kein Lied\r\n");
        QFile wma(audiofixtures::clip("wma"));
        QVERIFY(wma.open(QIODevice::ReadOnly));
        // Cut WMA files: GStreamer often loses the demuxer's error about them
        // and never gets on (the player reads them as stalled), now and then
        // it reports the error. Either way they are refused, once.
        const QByteArray whole = wma.readAll();
        QTest::newRow("cut wma") << "halb.wma" << whole.left(2000);
        QTest::newRow("wma cut in its header") << "kopf.wma" << whole.left(300);
    }
    void refusalsComeOnceAndLater() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (name.startsWith("ordner"))
            QVERIFY(QDir(dir.path()).mkdir(name));
        else if (!content.isNull())
            QVERIFY(audiofixtures::writeFile(path, content));

        AudioPlayer player;
        player.setStallLimit(testStallLimitMs);
        QSignalSpy ended(&player, &AudioPlayer::endOfStream);
        QSignalSpy failed(&player, &AudioPlayer::loadFailed);
        player.open(path);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(player.fileName(), path);
        QVERIFY(failed.wait(testStallLimitMs + audiofixtures::endTimeoutMs));
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(player.playState(), AudioPlayer::Stopped);
    }

    // A valid file without sound ends at once, and says it played nothing.
    void aFileWithoutSoundEndsUnplayed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("wav") << "still.wav" << audiofixtures::wavWithoutSound();
        QTest::newRow("mid") << "still.mid" << audiofixtures::midiWithoutNotes();
    }
    void aFileWithoutSoundEndsUnplayed() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(audiofixtures::writeFile(dir.filePath(name), content));
        AudioPlayer player;
        QSignalSpy ended(&player, &AudioPlayer::endOfStream);
        QSignalSpy failed(&player, &AudioPlayer::loadFailed);
        player.open(dir.filePath(name));
        QVERIFY(playsToItsEnd(player, ended, failed));
        QCOMPARE(ended.first().first().toBool(), false);
    }

    // A title longer than the stall limit moves all along and plays to its
    // end: only a pipeline that stands still counts as stalled.
    void aTitleLongerThanTheStallLimitPlaysToItsEnd() {
        QTemporaryDir dir;
        const int length = testStallLimitMs + 2000;
        QVERIFY(audiofixtures::writeFile(dir.filePath("lang.wav"), audiofixtures::wav(length)));
        AudioPlayer player;
        player.setStallLimit(testStallLimitMs);
        QSignalSpy ended(&player, &AudioPlayer::endOfStream);
        QSignalSpy failed(&player, &AudioPlayer::loadFailed);
        player.open(dir.filePath("lang.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() || !failed.isEmpty(),
                                 length + audiofixtures::endTimeoutMs);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toBool(), true);
    }

    // A stop or a newer file drops what the file before still had to say.
    void onlyTheRunOpenedLastIsHeardOf() {
        AudioPlayer player;
        QSignalSpy ended(&player, &AudioPlayer::endOfStream);
        QSignalSpy failed(&player, &AudioPlayer::loadFailed);

        audiofixtures::StripPositions positions(player);

        player.open(QStringLiteral("/fehlt/a.wav"));
        player.open(audiofixtures::clip("wav"));
        QTRY_COMPARE(player.playState(), AudioPlayer::Playing);
        QVERIFY(hasBegun(player));
        positions.clear();
        player.open(audiofixtures::clip("mp3"));
        QVERIFY(playsToItsEnd(player, ended, failed));
        QVERIFY(positions.wentThrough());
        QCOMPARE(player.fileName(), audiofixtures::clip("mp3"));

        ended.clear();
        player.open(audiofixtures::clip("wma"));
        QTRY_COMPARE(player.playState(), AudioPlayer::Playing);
        QVERIFY(hasBegun(player));
        player.stop();
        QCOMPARE(player.playState(), AudioPlayer::Stopped);
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(failed.count(), 0);
    }

    // The strip's buttons: pause holds and resumes, stop halts, play starts
    // the open file over from its beginning.
    void theStripsButtonsDriveThePlayer() {
        AudioPlayer player;
        player.resize(600, 40);
        player.show();
        auto* play = player.findChild<QToolButton*>("play");
        auto* pause = player.findChild<QToolButton*>("pause");
        auto* stop = player.findChild<QToolButton*>("stop");
        QVERIFY(play && pause && stop);
        QVERIFY(!play->isEnabled()); // nothing open yet

        QSignalSpy ended(&player, &AudioPlayer::endOfStream);
        QSignalSpy failed(&player, &AudioPlayer::loadFailed);
        player.open(audiofixtures::clip("wav"));
        QTRY_COMPARE(player.playState(), AudioPlayer::Playing);
        QVERIFY(pause->isEnabled());
        pause->click();
        QTRY_COMPARE(player.playState(), AudioPlayer::Paused);
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
        QCOMPARE(ended.count(), 0);
        play->click();
        QTRY_COMPARE(player.playState(), AudioPlayer::Playing);
        stop->click();
        QCOMPARE(player.playState(), AudioPlayer::Stopped);
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
        QCOMPARE(ended.count(), 0);

        audiofixtures::StripPositions positions(player);
        QVERIFY(play->isEnabled());
        play->click();
        QVERIFY(playsToItsEnd(player, ended, failed));
        QVERIFY(positions.wentThrough());
    }
};

} // namespace

QTEST_MAIN(AudioPlayerTest)
#include "tst_audioplayer.moc"
