// Videos in the viewer and the automatic advance over pictures, videos and
// other files.
#include "album/vadudstate.h"
#include "form1fixture.h"
#include "form1ui.h"
#include "media/mediaplayer.h"
#include "openwith/dateinameoeffnen.h"
#include "picture/imagecontrol.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace form1fixture;
namespace Key = platform::Key;

namespace {

class Form1VideoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        dir.remove();
        dir = QTemporaryDir();
    }

    void videoPlaysCentredAndStopsOnTheNextMove() {
        video(dir.path(), "2004/a.avi", "clip.avi");
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.avi", "2004/b.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        QVERIFY(f.stand().videoGeladen);
        QVERIFY(ui(f).MediaPlayer1->isVisible());
        QCOMPARE(ui(f).MediaPlayer1->playState(), platform::MediaPlayer::Playing);
        QVERIFY(!ui(f).lblVideoWirdgeladen->isVisible());
        QVERIFY(ui(f).TimerVideoDisplaySize->isActive());
        const QRect player = ui(f).MediaPlayer1->geometry();
        QVERIFY(qAbs(player.center().x() - f.width() / 2) <= 1);
        QVERIFY(qAbs(player.center().y() - f.height() / 2) <= 1);

        // F1 and F4 do nothing while a video is loaded; F3 stops it and moves.
        const QRect vorher = ui(f).Image1->geometry();
        taste(f, Key::F1);
        taste(f, Key::F4);
        QVERIFY(f.stand().videoGeladen);
        QCOMPARE(ui(f).Image1->geometry(), vorher);
        taste(f, Key::F3);
        QVERIFY(!f.stand().videoGeladen);
        QVERIFY(!ui(f).MediaPlayer1->isVisible());
        QVERIFY(!ui(f).TimerVideoDisplaySize->isActive());
        QVERIFY(ui(f).Image1->isVisible());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A missing video names the stored and the resolved name; a file the
    // player refuses gets the text about codecs.
    void unplayableVideosShowTheirMessages() {
        datei(dir.path(), "2004/kaputt.mov", QByteArray(4096, '\x5a'));
        ViewerRun run(dir.path(), zeilen({"2004/fehlt.avi", "2004/kaputt.mov"}));
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        taste(f, Key::F3);
        QCOMPARE(dialogs.shown().size(), 2);
        const QString fehlt = dialogs.shown()[0].text;
        QVERIFY(fehlt.startsWith(settings::text(2071) + "\r\n" + settings::text(2072) +
                                 "+:\\2004\\fehlt.avi\r\n" + settings::text(2058) +
                                 dir.filePath("2004/fehlt.avi")));
        const QString kaputt = dialogs.shown()[1].text;
        QVERIFY(kaputt.startsWith(settings::text(2071) + "\r\n" + dir.filePath("2004/kaputt.mov") +
                                  "\r\n" + settings::text(2073)));
        QCOMPARE(dialogs.shown()[1].icon, platform::Icon::Information);
        QVERIFY(!f.stand().videoGeladen);
        QVERIFY(!ui(f).MediaPlayer1->isVisible());
        QVERIFY(ui(f).lblLeereForm->isVisible());
    }

    // The advance shows a picture per tick, lets a video play to its end
    // and then shows the next record without waiting for the timer; other
    // files are passed over.
    void advanceGoesPictureVideoEndOfMediaNext() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        datei(dir.path(), "2004/b.txt");
        video(dir.path(), "2004/c.avi", "clip.avi");
        bild(dir.path(), "2004/d.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg", "2004/b.txt", "2004/c.avi", "2004/d.jpg"}));
        FakeÖffner öffner;
        run.program->dbGridForm.setDateiÖffner(&öffner);
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        taste(f, Key::F6, platform::Shift::CtrlMask);
        QVERIFY(f.stand().automatikLaeuft);
        QVERIFY(ui(f).Timer1->isActive());

        ticken(ui(f).Timer1);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\c.avi"));
        QVERIFY(f.stand().videoGeladen);
        QVERIFY(!ui(f).Timer1->isActive());

        QSignalSpy ende(ui(f).MediaPlayer1, &platform::MediaPlayer::endOfStream);
        QVERIFY(ende.wait(15000));
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\d.jpg"));
        QVERIFY(ui(f).Image1->isVisible());
        QVERIFY(ui(f).Timer1->isActive());
        QVERIFY(öffner.geoeffnet.isEmpty());

        // F7 stops; a manual F3 shows other files too.
        taste(f, Key::F7);
        QVERIFY(!f.stand().automatikLaeuft);
        QVERIFY(!ui(f).Timer1->isActive());
        taste(f, Key::F3); // a.jpg
        taste(f, Key::F3); // b.txt
        QCOMPARE(öffner.geoeffnet, QStringList{dir.filePath("2004/b.txt")});
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Ctrl+F6 on a video sets the advance but leaves the timer off.
    void advanceStartedOnAVideoWaitsForItsEnd() {
        video(dir.path(), "2004/a.avi", "clip.avi");
        ViewerRun run(dir.path(), zeilen({"2004/a.avi"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        taste(f, Key::F6, platform::Shift::CtrlMask);
        QVERIFY(f.stand().automatikLaeuft);
        QVERIFY(!ui(f).Timer1->isActive());
        taste(f, Key::F6, platform::Shift::CtrlMask | platform::Shift::ShiftMask);
        taste(f, Key::F7);
        QVERIFY(!f.stand().automatikLaeuft);
    }

    // A result without any picture or video: the advance goes round once,
    // stops where it started and hands that file over.
    void advanceOverOnlyOtherFilesStopsAfterOneRound() {
        datei(dir.path(), "2004/a.txt");
        datei(dir.path(), "2004/b.txt");
        datei(dir.path(), "2004/c.txt");
        ViewerRun run(dir.path(), zeilen({"2004/a.txt", "2004/b.txt", "2004/c.txt"}));
        FakeÖffner öffner;
        run.program->dbGridForm.setDateiÖffner(&öffner);
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        taste(f, Key::F6, platform::Shift::CtrlMask);
        QVERIFY(f.stand().automatikLaeuft);
        ticken(ui(f).Timer1);
        QVERIFY(!f.stand().automatikLaeuft);
        QVERIFY(!ui(f).Timer1->isActive());
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.txt"));
        QCOMPARE(öffner.geoeffnet, QStringList{dir.filePath("2004/a.txt")});
    }

private:
    QTemporaryDir dir;
};

} // namespace

QTEST_MAIN(Form1VideoTest)
#include "tst_form1video.moc"
