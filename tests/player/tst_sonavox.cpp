// The audio player's window over a folder of real clips: the play order,
// moving on at the end of a title and by the button, clicks while a title
// plays, the order options, load failures, files without sound and the drag.

#include "audiofixtures.h"
#include "media/audioplayer.h"
#include "player/sonavox.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::AudioPlayer;
using player::Sonavox;

namespace {

const QString Leerlauf = QStringLiteral("Wav/Mid/MP3/Wma Player");

QStringList einträge(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text();
    return texte;
}

class SonavoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    QString pfad(const QString& name) const { return m_ordner->filePath(name); }

    // A copy of the clip of a kind under the given name.
    void clip(const QString& name, const QString& art) {
        QVERIFY(QFile::copy(audiofixtures::clip(art), pfad(name)));
    }
    void datei(const QString& name, const QByteArray& inhalt) {
        QVERIFY(audiofixtures::writeFile(pfad(name), inhalt));
    }

    // The window over the folder; `gezogen` scripts the random numbers r.
    std::unique_ptr<Sonavox> oeffnen(QList<int> gezogen = {}) {
        if (gezogen.isEmpty())
            return std::make_unique<Sonavox>();
        auto zufall = [gezogen, i = 0]() mutable { return (gezogen.value(i++, 1) - 0.5) / 9999; };
        return std::make_unique<Sonavox>(zufall);
    }

    static void selektieren(Sonavox& s, int zeile) {
        QListWidget* liste = s.lstSoundRandom;
        const QRect rechteck = liste->visualItemRect(liste->item(zeile));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, rechteck.center());
        QCOMPARE(liste->currentRow(), zeile);
    }

    // Waits until the title plays (caption, player's file, playing).
    void spielt(Sonavox& s, const QString& titel) {
        QTRY_COMPARE_WITH_TIMEOUT(s.windowTitle(), titel, audiofixtures::endTimeoutMs);
        QCOMPARE(s.MediaPlayer1->fileName(), QDir::toNativeSeparators(pfad(titel)));
        QCOMPARE(s.lstSoundRandom->currentItem()->text(), titel);
        QTRY_COMPARE_WITH_TIMEOUT(s.MediaPlayer1->playState(), AudioPlayer::Playing,
                                  audiofixtures::endTimeoutMs);
    }

private Q_SLOTS:
    void init() {
        m_ordner = std::make_unique<QTemporaryDir>();
        settings::module1().AppPath = m_ordner->path();
        settings::module1().Sprache = 0;
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup() {
        m_dialogs.reset();
        m_ordner.reset();
    }

    void theWindowAsItOpens_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QStringList>("texte");
        QTest::newRow("German") << 0
                                << QStringList{"Zufällige Reihenfolge der zu spielenden Titel",
                                               "Alphabetische Reihenfolge der zu spielenden Titel",
                                               "Wenn Sie auf einen anderen Titel wechseln wollen:",
                                               "1. Klicken Sie auf den Titel, der vor dem "
                                               "gewünschten Titel liegt",
                                               "2. Klicken Sie auf 'nächsten Titel abspielen'",
                                               "nächsten Titel abspielen"};
        QTest::newRow("English") << 3000
                                 << QStringList{"Random order of the titles to play",
                                                "Alphabetical order of the titles to play",
                                                "If you want to change to another title:",
                                                "1. Click on the title that lies before the "
                                                "wanted title",
                                                "2. Click on 'play next title'",
                                                "play next title"};
    }
    void theWindowAsItOpens() {
        QFETCH(int, sprache);
        QFETCH(QStringList, texte);
        settings::module1().Sprache = sprache;
        // With a trailing separator the folder is the same.
        settings::module1().AppPath = m_ordner->path() + '/';
        clip("a.wav", "wav");
        auto s = oeffnen();
        QVERIFY(s->isVisible());
        QCOMPARE(s->OptZufällig->text(), texte[0]);
        QCOMPARE(s->OptSortiert->text(), texte[1]);
        QCOMPARE(s->Label1->text(), texte[2]);
        QCOMPARE(s->Label2->text(), texte[3]);
        QCOMPARE(s->Label4->text(), texte[4]);
        QCOMPARE(s->btnNächsterTitel->text(), texte[5]);
        // The controls carry their names, umlauts included.
        QCOMPARE(s->findChild<QRadioButton*>("OptZufällig"), s->OptZufällig);
        QCOMPARE(s->findChild<QPushButton*>("btnNächsterTitel"), s->btnNächsterTitel);
        QVERIFY(s->OptZufällig->isChecked());
        QVERIFY(!s->lstSound->isVisible());
        QVERIFY(!(s->windowFlags() & Qt::WindowMaximizeButtonHint));
        spielt(*s, "a.wav");

        QCOMPARE(s->size(), QSize(platform::twipsToPixelsX(9345), platform::twipsToPixelsY(7440)));
        QCOMPARE(s->lstSoundRandom->size(),
                 QSize(platform::twipsToPixelsX(9135), platform::twipsToPixelsY(3180)));
        QCOMPARE(s->MediaPlayer1->width(), platform::twipsToPixelsX(9135));
        QCOMPARE(s->grab().toImage().pixelColor(s->width() - 2, s->height() - 2),
                 QColor(0, 128, 0));
        // Only the player's width follows the window.
        const QRect liste = s->lstSoundRandom->geometry();
        const int hoehe = s->MediaPlayer1->height();
        s->resize(900, 700);
        QCOMPARE(s->MediaPlayer1->width(), 900 - platform::twipsToPixelsX(210));
        QCOMPARE(s->MediaPlayer1->height(), hoehe);
        QCOMPARE(s->lstSoundRandom->geometry(), liste);
        s->resize(5, 700);
        QCOMPARE(s->MediaPlayer1->width(), 0);

        // Closing the window stops the player.
        s->close();
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Stopped);
    }

    void anEmptyFolderPlaysNothing() {
        datei("notizen.txt", "x");
        clip("x.wave", "wav");
        auto s = oeffnen();
        QCOMPARE(s->lstSoundRandom->count(), 0);
        QCOMPARE(s->windowTitle(), Leerlauf);
        QCOMPARE(s->MediaPlayer1->fileName(), QString());
        s->btnNächsterTitel->click();
        s->OptSortiert->click();
        s->OptZufällig->click();
        QCoreApplication::processEvents(); // what the clicks queued
        QCOMPARE(s->windowTitle(), Leerlauf);
        QCOMPARE(s->MediaPlayer1->fileName(), QString());
        QVERIFY(m_dialogs->shown().isEmpty());
    }

    // A folder that became empty: the alphabetical order leaves the title
    // that plays alone, the random order stops it.
    void aFolderThatBecameEmpty() {
        datei("a.wav", audiofixtures::wav(3000));
        auto s = oeffnen();
        spielt(*s, "a.wav");
        QVERIFY(QFile::remove(pfad("a.wav")));
        s->OptSortiert->click();
        QCOMPARE(s->lstSoundRandom->count(), 0);
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Playing);
        QCOMPARE(s->windowTitle(), QString("a.wav"));
        s->OptZufällig->click();
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Stopped);
        // Nothing more, not even once the stopped title would have ended.
        QVERIFY(audiofixtures::anotherTitlePlayedThrough(3000));
        QVERIFY(m_dialogs->shown().isEmpty());
    }

    // The alphabetical order over one clip of each kind, played through to
    // its end and round to the first again.
    void theAlphabeticalOrderPlaysEveryKindInTurn() {
        clip("b.MP3", "mp3");
        clip("A.wav", "wav");
        clip("c.mid", "mid");
        clip("D.wma", "wma");
        clip("x.wave", "wav");
        auto s = oeffnen();
        s->OptSortiert->click();
        const QStringList reihenfolge{"A.wav", "b.MP3", "c.mid", "D.wma"};
        QCOMPARE(einträge(s->lstSoundRandom), reihenfolge);
        QCOMPARE(einträge(s->lstSound), reihenfolge);
        QSignalSpy enden(s->MediaPlayer1, &AudioPlayer::endOfStream);
        // Every title plays through its second: none is skipped.
        QList<bool> durch;
        audiofixtures::StripPositions positionen(*s->MediaPlayer1);
        connect(s->MediaPlayer1, &AudioPlayer::endOfStream, &positionen, [&] {
            durch << positionen.wentThrough();
            positionen.clear();
        });
        for (const QString& titel : reihenfolge + QStringList{"A.wav"})
            spielt(*s, titel);
        QCOMPARE(enden.count(), 4);
        for (const QList<QVariant>& ende : enden)
            QCOMPARE(ende.first().toBool(), true);
        QCOMPARE(durch, QList<bool>(4, true));
        QVERIFY(m_dialogs->shown().isEmpty());
    }

    // n = 5: r = 37 picks entry 3, then of four left r = 7 picks entry 0...
    // After the last title the first of the same order follows.
    void theRandomOrderKeepsItsOrderRoundAfterRound() {
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
            clip(name, "wav");
        auto s = oeffnen({37, 7, 2, 15, 9999});
        const QStringList reihenfolge{"d.wav", "a.wav", "e.wav", "c.wav", "b.wav"};
        QCOMPARE(einträge(s->lstSoundRandom), reihenfolge);
        QCOMPARE(s->lstSound->count(), 0);
        spielt(*s, "d.wav");
        QSignalSpy enden(s->MediaPlayer1, &AudioPlayer::endOfStream);
        selektieren(*s, 4);
        QVERIFY(enden.wait(audiofixtures::endTimeoutMs));
        spielt(*s, "d.wav");
        QCOMPARE(einträge(s->lstSoundRandom), reihenfolge);
    }

    void oneTitleRepeats() {
        clip("lied.mid", "mid");
        auto s = oeffnen();
        QCOMPARE(einträge(s->lstSoundRandom), QStringList{"lied.mid"});
        s->OptSortiert->click();
        QCOMPARE(einträge(s->lstSoundRandom), QStringList{"lied.mid"});
        QSignalSpy enden(s->MediaPlayer1, &AudioPlayer::endOfStream);
        QVERIFY(enden.wait(audiofixtures::endTimeoutMs));
        spielt(*s, "lied.mid");
        QVERIFY(enden.wait(audiofixtures::endTimeoutMs));
        spielt(*s, "lied.mid");
    }

    // The button plays the title after the selected one.
    void theButtonPlaysTheTitleAfterTheSelectedOne() {
        for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav"})
            clip(name, "wav");
        auto s = oeffnen();
        s->OptSortiert->click();
        spielt(*s, "1.wav");
        selektieren(*s, 2);
        s->btnNächsterTitel->click();
        spielt(*s, "4.wav");
        selektieren(*s, 4);
        s->btnNächsterTitel->click();
        spielt(*s, "1.wav");
    }

    // A click while a title plays does not interrupt it; at its end the
    // entry after the clicked one plays.
    void aClickChangesOnlyWhatComesNext() {
        datei("a.wav", audiofixtures::wav(3000));
        clip("b.mp3", "mp3");
        clip("c.wma", "wma");
        auto s = oeffnen();
        s->OptSortiert->click();
        spielt(*s, "a.wav");
        QSignalSpy enden(s->MediaPlayer1, &AudioPlayer::endOfStream);
        selektieren(*s, 1);
        QCoreApplication::processEvents(); // what the click queued
        QCOMPARE(s->windowTitle(), QString("a.wav"));
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Playing);
        QCOMPARE(enden.count(), 0);
        // On near the long title's end, as a user drags the strip's
        // position, so that what comes next comes soon.
        auto* position = s->MediaPlayer1->findChild<QSlider*>("position");
        QVERIFY(position);
        QTRY_VERIFY_WITH_TIMEOUT(position->maximum() > 0, audiofixtures::endTimeoutMs);
        position->setSliderDown(true);
        position->setValue(position->maximum() - 300);
        position->setSliderDown(false);
        spielt(*s, "c.wma");
        QCOMPARE(enden.count(), 1);
    }

    // A title that cannot be loaded is reported once, with its name, and
    // the player waits for the user.
    void aTitleThatCannotBeLoaded_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("German")
            << 0
            << QString("MediaDatei kann nicht geladen werden\n\rb.mp3\n\rPrüfen Sie ob diese Datei "
                       "existiert\n\roder ob sie außerhalb dieses Programmes funktioniert.");
        QTest::newRow("English") << 3000
                                 << QString("Media file cannot be loaded\n\rb.mp3\n\rCheck whether "
                                            "this file exists\n\ror whether it works outside "
                                            "this program.");
    }
    void aTitleThatCannotBeLoaded() {
        QFETCH(int, sprache);
        QFETCH(QString, text);
        settings::module1().Sprache = sprache;
        clip("a.wav", "wav");
        datei("b.mp3", QByteArray(4000, '\x55'));
        datei("c.wma", "kein Lied");
        auto s = oeffnen();
        m_dialogs->answer(platform::Answer::Ok);
        s->OptSortiert->click();
        spielt(*s, "a.wav");
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->shown().size(), 1, audiofixtures::endTimeoutMs);
        const ScriptedDialogs::Shown box = m_dialogs->shown().first();
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, platform::Icon::Information);
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QCOMPARE(s->windowTitle(), QString("b.mp3"));
        // Nothing more until the user acts: no next title, no second box.
        QVERIFY(audiofixtures::anotherTitlePlayedThrough(2500));
        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(s->windowTitle(), QString("b.mp3"));
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Stopped);

        // The user moves on past the next broken title, which is reported too.
        m_dialogs->answer(platform::Answer::Ok);
        s->btnNächsterTitel->click();
        QCOMPARE(s->windowTitle(), QString("c.wma"));
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->shown().size(), 2, audiofixtures::endTimeoutMs);
        QVERIFY(m_dialogs->shown().last().text.contains("\n\rc.wma\n\r"));
    }

    // A cut file on which the pipeline stalls, neither playing nor failing,
    // is reported like any title that cannot be loaded.
    void aCutTitleIsReportedAndThePlayerWaits() {
        clip("a.wav", "wav");
        QFile wma(audiofixtures::clip("wma"));
        QVERIFY(wma.open(QIODevice::ReadOnly));
        datei("b.wma", wma.read(300));
        auto s = oeffnen();
        // The stall is the player's to find (its limit is tested with it):
        // a shorter limit than the program's spares the test its wait.
        constexpr int stallLimitMs = 3000;
        s->MediaPlayer1->setStallLimit(stallLimitMs);
        m_dialogs->answer(platform::Answer::Ok);
        s->OptSortiert->click();
        spielt(*s, "a.wav");
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->shown().size(), 1,
                                  stallLimitMs + audiofixtures::endTimeoutMs);
        QVERIFY(m_dialogs->shown().first().text.contains("\n\rb.wma\n\r"));
        QCOMPARE(s->windowTitle(), QString("b.wma"));
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Stopped);
    }

    // Files that open but hold no sound end at once: one round of them and
    // the player stops and says so, once; a single one among others is
    // passed over.
    void aRoundWithoutSoundStopsThePlayer() {
        datei("a.wav", audiofixtures::wavWithoutSound());
        datei("b.mid", audiofixtures::midiWithoutNotes());
        datei("c.wav", audiofixtures::wavWithoutSound());
        m_dialogs->answer(platform::Answer::Ok);
        auto s = oeffnen();
        QSignalSpy enden(s->MediaPlayer1, &AudioPlayer::endOfStream);
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->shown().size(), 1, audiofixtures::endTimeoutMs);
        QCOMPARE(m_dialogs->texts(),
                 QStringList{"Keiner der Titel in diesem Ordner lässt sich abspielen."});
        QCOMPARE(enden.count(), 3);
        QVERIFY(audiofixtures::anotherTitlePlayedThrough());
        QCOMPARE(enden.count(), 3);
        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(s->MediaPlayer1->playState(), AudioPlayer::Stopped);
    }
    void aTitleWithoutSoundAmongOthersIsPassedOver() {
        datei("a.wav", audiofixtures::wavWithoutSound());
        clip("b.wav", "wav");
        datei("c.mid", audiofixtures::midiWithoutNotes());
        auto s = oeffnen();
        s->OptSortiert->click();
        QSignalSpy enden(s->MediaPlayer1, &AudioPlayer::endOfStream);
        // Round and round: b plays through every time, the others are passed
        // over.
        QList<bool> durch;
        audiofixtures::StripPositions positionen(*s->MediaPlayer1);
        connect(s->MediaPlayer1, &AudioPlayer::endOfStream, &positionen, [&] {
            durch << positionen.wentThrough();
            positionen.clear();
        });
        QTRY_VERIFY_WITH_TIMEOUT(enden.count() >= 6, 2 * audiofixtures::endTimeoutMs);
        QList<bool> gespielt;
        for (int i = 0; i < 6; ++i)
            gespielt << enden.at(i).first().toBool();
        QCOMPARE(gespielt, (QList<bool>{false, true, false, false, true, false}));
        QCOMPARE(durch.mid(0, 6), gespielt);
        QVERIFY(m_dialogs->shown().isEmpty());
        // And on it goes.
        const int bisher = int(enden.count());
        QTRY_VERIFY_WITH_TIMEOUT(enden.count() > bisher, audiofixtures::endTimeoutMs);
    }

    // The drag offers the title's full path as text alone (no file link a
    // file manager would copy the file by), and only to be copied: the
    // entry stays in the list.
    void aDragOffersTheTitlesPath() {
        clip("a.wav", "wav");
        clip("b c.mp3", "mp3");
        auto s = oeffnen();
        s->OptSortiert->click();
        selektieren(*s, 1);
        const QString erwartet = QDir::toNativeSeparators(pfad("b c.mp3"));
        QAbstractItemModel* model = s->lstSoundRandom->model();
        std::unique_ptr<QMimeData> daten(
            model->mimeData({model->index(s->lstSoundRandom->currentRow(), 0)}));
        QVERIFY(daten);
        QCOMPARE(daten->text(), erwartet);
        QCOMPARE(daten->formats(), QStringList{"text/plain"});
        QVERIFY(!daten->hasUrls());
        QCOMPARE(model->supportedDragActions(), Qt::CopyAction);
        QVERIFY(s->lstSoundRandom->dragEnabled());
    }
};

} // namespace

QTEST_MAIN(SonavoxTest)
#include "tst_sonavox.moc"
