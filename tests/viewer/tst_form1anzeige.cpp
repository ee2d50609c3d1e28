// The viewer's display of the current record, its moves through the result
// and its zoom steps, on albums of generated pictures.
#include "album/query.h"
#include "album/searchrun.h"
#include "album/vadudstate.h"
#include "display/bildvorrat.h"
#include "form1fixture.h"
#include "form1ui.h"
#include "grid/datagrid.h"
#include "grid/datagridmodel.h"
#include "media/mediaplayer.h"
#include "openwith/dateinameoeffnen.h"
#include "picture/imagecontrol.h"
#include "queryui.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace form1fixture;
namespace Key = platform::Key;

namespace {

QSize bildschirm() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

QString crlf(std::initializer_list<int> ids) {
    QStringList teile;
    for (int id : ids)
        teile << settings::text(id);
    return teile.join(QStringLiteral("\r\n"));
}

class Form1AnzeigeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(dir.isValid()); }
    void cleanup() {
        dir.remove();
        dir = QTemporaryDir();
    }

    // Pictures larger than the screen are fitted by their proportions, the
    // others centred at their own size; in window mode at the top left.
    void picturesAreFittedOrCentred_data() {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<bool>("fenster");
        QTest::addColumn<QRect>("erwartet"); // as fractions of an 800 x 600 screen, scaled below
        const QSize s = bildschirm();
        const int w = s.width(), h = s.height();
        QTest::newRow("4:3 larger: whole screen")
            << QSize(w * 2, w * 2 * 3 / 4) << false << QRect(0, 0, w, h);
        QTest::newRow("tall: full height, centred across")
            << QSize(h, h * 2) << false << QRect(w / 2 - h / 4, 0, h / 2, h);
        QTest::newRow("wide: full width, centred down")
            << QSize(w * 2, w / 2) << false << QRect(0, h / 2 - w / 8, w, w / 4);
        QTest::newRow("small: own size, centred")
            << QSize(200, 100) << false << QRect(w / 2 - 100, h / 2 - 50, 200, 100);
        QTest::newRow("as wide as the screen and lower: own size")
            << QSize(w, h / 2) << false << QRect(0, h / 4, w, h / 2);
        QTest::newRow("window mode: top left") << QSize(200, 100) << true << QRect(0, 0, 200, 100);
    }
    void picturesAreFittedOrCentred() {
        QFETCH(QSize, bild);
        QFETCH(bool, fenster);
        QFETCH(QRect, erwartet);
        form1fixture::bild(dir.path(), "2004/a.jpg", bild);
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ui(run.program->query).CheckBorderstyle->setChecked(fenster);
        ScriptedDialogs dialogs;
        run.form1().BildAnzeigen();

        platform::ImageControl* image = ui(run.form1()).Image1;
        QVERIFY(image->isVisible());
        QVERIFY(qAbs(image->x() - erwartet.x()) <= 1);
        QVERIFY(qAbs(image->y() - erwartet.y()) <= 1);
        QVERIFY2(qAbs(image->width() - erwartet.width()) <= 1,
                 qPrintable(QString::number(image->width())));
        QVERIFY(qAbs(image->height() - erwartet.height()) <= 1);
        // Decoded at the size shown, never larger.
        QVERIFY(image->picture().width() <= qMax(image->width(), 1) + 1);
        QCOMPARE(run.form1().stand().bildGröße, bild);
        QVERIFY(qAbs(run.form1().stand().bildFaktor - double(bild.width()) / image->width()) <
                0.01);
        // The keyboard goes to the viewer after each display.
        QCOMPARE(run.form1().focusWidget(), ui(run.form1()).PictureF);
    }

    void unreadablePictureShowsItsMessage() {
        datei(dir.path(), "2004/kaputt.jpg", "no picture at all");
        ViewerRun run(dir.path(), zeilen({"2004/kaputt.jpg"}));
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        run.form1().BildAnzeigen();
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.shown()[0].text.startsWith(settings::text(2056) + "\r\n" +
                                                   settings::text(2057) + "+:\\2004\\kaputt.jpg"));
        QCOMPARE(dialogs.shown()[0].icon, platform::Icon::Information);
        QVERIFY(!ui(run.form1()).Image1->isVisible());
        QVERIFY(ui(run.form1()).lblLeereForm->isVisible());
    }

    void otherFilesGoToTheirApplication() {
        datei(dir.path(), "2004/brief.txt", "Hallo");
        ViewerRun run(dir.path(), zeilen({"2004/brief.txt"}));
        FakeÖffner öffner;
        run.program->dbGridForm.setDateiÖffner(&öffner);
        ScriptedDialogs dialogs;
        run.form1().BildAnzeigen();
        QCOMPARE(öffner.geoeffnet, QStringList{dir.filePath("2004/brief.txt")});
        QVERIFY(ui(run.form1()).lblWeiterAnShellExecute->isVisible());
        QVERIFY(!ui(run.form1()).Image1->isVisible());
        QVERIFY(run.program->dbGridForm.btnÖffneAnwendung->text().contains("'TXT'"));
    }

    // F3 wraps from the last record to the first, F2 from the first to the
    // last; Home and End go to either end.
    void movesWrapAround() {
        const QStringList namen = {"2004/a.jpg", "2004/b.jpg", "2004/c.jpg"};
        for (const QString& n : namen)
            bild(dir.path(), n, QSize(40, 30));
        ViewerRun run(dir.path(), zeilen(namen));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        const QStringList schritte = {"b", "c", "a"};
        for (const QString& erwartet : schritte) {
            taste(f, Key::F3);
            QCOMPARE(run.aktuell(), "+:\\2004\\" + erwartet + ".jpg");
        }
        taste(f, Key::F2);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\c.jpg"));
        taste(f, Key::Right, platform::Shift::AltMask);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
        taste(f, Key::Left, platform::Shift::AltMask);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\c.jpg"));
        taste(f, Key::Home);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
        taste(f, Key::End);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\c.jpg"));
        QVERIFY(ui(f).Image1->isVisible());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void oneRecordStaysOnItself() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        for (int key : {Key::F2, Key::F3, Key::F3, Key::F2}) {
            taste(run.form1(), key);
            QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
        }
    }

    void noResultSetGivesTheNoRecordMessage() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        run.program->dbGridForm.ErgebnismengeSchließen();
        ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i)
            dialogs.answer(platform::Answer::Ok);
        run.form1().NaechstesBild();
        run.form1().VorherigesBild();
        run.form1().BildAnzeigen();
        QCOMPARE(dialogs.texts(), QStringList(3, crlf({2007, 2008})));
    }

    // The first display after the start-up: the first record, or the
    // message for an empty result or an empty album.
    void firstDisplayAfterStartUp() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        {
            ViewerRun run(dir.path(), zeilen({"2004/a.jpg", "2004/b.jpg"}));
            ScriptedDialogs dialogs;
            run.program->dbGridForm.rsDataGrid->MoveLast();
            ui(run.form1()).TimerNachFormLoad->start();
            ticken(ui(run.form1()).TimerNachFormLoad);
            QVERIFY(!ui(run.form1()).TimerNachFormLoad->isActive());
            QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
            QCOMPARE(run.program->query.RecordCount, 2);
            QCOMPARE(run.form1().windowTitle(), run.form1().zustand.LumivoTitle);
            QVERIFY(ui(run.form1()).Image1->isVisible());
        }
        for (bool leer : {false, true}) {
            ViewerRun run(dir.filePath(leer ? "leer" : "ohneTreffer"), {});
            album::vadud().DatenbankLeer = leer;
            ScriptedDialogs dialogs;
            dialogs.answer(platform::Answer::Ok);
            run.form1().setWindowTitle(QString());
            ticken(ui(run.form1()).TimerNachFormLoad);
            QCOMPARE(dialogs.texts(),
                     QStringList{leer ? settings::text(2225) : crlf({2007, 2008})});
            QVERIFY(!ui(run.form1()).Image1->isVisible());
            QCOMPARE(run.form1().windowTitle(), QString());
        }
    }

    // A result larger than its first read: the first record shows before
    // the result is counted, the count follows between events, and the list
    // window's title is then what it was when the search counted at once. The
    // last record is reached before the count came; a list window painted
    // before it counts first.
    void aLargeResultShowsItsFirstRecordBeforeItsCount() {
        const QString folder = dir.filePath(QStringLiteral("gross"));
        bild(folder, "2004/a.jpg", QSize(40, 30));
        bild(folder, "2004/b.jpg", QSize(40, 30));
        QStringList namen{QStringLiteral("2004/a.jpg"), QStringLiteral("2004/b.jpg")};
        for (int i = 0; i < 2000; ++i)
            namen << QStringLiteral("2004/x%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const long anzahl = namen.size();
        const QString titel = settings::text(1011) + QString::number(anzahl) + settings::text(1010);
        ViewerRun run(folder, zeilen(namen));
        ScriptedDialogs dialogs;
        viewer::DbGridForm& liste = run.program->dbGridForm;
        qint32& recordCount = run.program->query.RecordCount;
        const auto zeilenImGitter = [&] { return liste.DBGridNeu->model()->rowCount(); };
        // As the search form builds it: in the order of the album's search
        // index, so that no sort reads the whole result first.
        const QString suche =
            QStringLiteral("Select * from Vadud where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");

        liste.bindeErgebnismenge(suche);
        QCOMPARE(album::CheckResultEmpty(liste.rsDataGrid.get(), false, false, recordCount), 0);
        QCOMPARE(recordCount, -1);
        ticken(ui(run.form1()).TimerNachFormLoad);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
        QVERIFY(ui(run.form1()).Image1->isVisible());
        QVERIFY(!liste.rsDataGrid->allRowsRead());
        QCOMPARE(recordCount, -1);
        QVERIFY(zeilenImGitter() < anzahl);
        QTRY_COMPARE(recordCount, qint32(anzahl));
        QCOMPARE(zeilenImGitter(), anzahl);
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
        liste.Form_Paint();
        QCOMPARE(liste.windowTitle(), titel);

        // A new search of the same records, not yet counted.
        liste.bindeErgebnismenge(suche);
        QCOMPARE(album::CheckResultEmpty(liste.rsDataGrid.get(), false, false, recordCount), 0);
        ticken(ui(run.form1()).TimerNachFormLoad);
        QCOMPARE(recordCount, -1);
        run.form1().LetzterDatensatz();
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\x1999.jpg"));
        run.form1().ErsterDatensatz();
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));

        liste.bindeErgebnismenge(suche);
        QCOMPARE(album::CheckResultEmpty(liste.rsDataGrid.get(), false, false, recordCount), 0);
        ticken(ui(run.form1()).TimerNachFormLoad);
        QCOMPARE(recordCount, -1);
        liste.Form_Paint();
        QCOMPARE(liste.windowTitle(), titel);
        QCOMPARE(recordCount, qint32(anzahl));
        QCOMPARE(zeilenImGitter(), anzahl);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // F1 halves until the proportions would suffer, F4 doubles until the
    // control cannot take the size: each refused step leaves the picture as
    // it was.
    void zoomStepsAreRefusedAtTheirLimits() {
        bild(dir.path(), "2004/a.jpg", QSize(300, 200));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        QCOMPARE(ui(f).Image1->size(), QSize(300, 200));

        taste(f, Key::F1);
        QCOMPARE(ui(f).Image1->size(), QSize(150, 100));
        QVERIFY(qAbs(f.stand().bildFaktor - 2.0) < 1e-9);
        dialogs.answer(platform::Answer::Ok);
        QRect vorher;
        for (int i = 0; i < 20 && dialogs.shown().isEmpty(); ++i) {
            vorher = ui(f).Image1->geometry();
            taste(f, Key::F1, platform::Shift::ShiftMask);
        }
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2065)});
        QCOMPARE(ui(f).Image1->geometry(), vorher);
        QVERIFY(ui(f).Image1->isVisible());

        f.BildAnzeigen();
        dialogs.answer(platform::Answer::Ok);
        int schritte = 0;
        for (; schritte < 40 && dialogs.shown().size() == 1; ++schritte) {
            vorher = ui(f).Image1->geometry();
            taste(f, Key::F4, platform::Shift::CtrlMask);
        }
        QCOMPARE(dialogs.texts().last(), settings::text(2066));
        QCOMPARE(ui(f).Image1->geometry(), vorher);
        QVERIFY(vorher.width() * 2 > platform::ImageControl::maximumExtent());
        QVERIFY(ui(f).Image1->isVisible());
        // Painting the huge picture paints only what is in view.
        const QImage shot = f.grab().toImage();
        QVERIFY(!shot.isNull());
    }

    void picturePansByKeysAndDrag() {
        bild(dir.path(), "2004/a.jpg", QSize(300, 200));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        const QPoint start = ui(f).Image1->pos();
        const int dx = platform::twipsToPixelsX(4000), dy = platform::twipsToPixelsY(2000);
        taste(f, Key::Left, platform::Shift::ShiftMask);
        taste(f, Key::Down, platform::Shift::ShiftMask);
        QCOMPARE(ui(f).Image1->pos(), start + QPoint(-dx, dy));
        taste(f, Key::Right, platform::Shift::ShiftMask);
        taste(f, Key::Up, platform::Shift::ShiftMask);
        QCOMPARE(ui(f).Image1->pos(), start);
        // The picture moves once, when the button is released.
        f.Image1_MouseDown(1, 0, 10, 10);
        f.Image1_MouseMove(1, 0, 30, 25);
        QCOMPARE(ui(f).Image1->pos(), start);
        f.Image1_MouseUp(1, 0, 30, 25);
        QCOMPARE(ui(f).Image1->pos(), start + QPoint(20, 15));
    }

    // A brightness other than 80 runs the picture through the table; a
    // picture that is no 24-bit bitmap is shown unchanged after the message.
    void brightnessPath() {
        bild(dir.path(), "2004/a.bmp", QSize(40, 30), QColor(200, 120, 40), "BMP");
        bild(dir.path(), "2004/b.bmp", QSize(40, 30), QColor(200, 120, 40), "BMP8");
        ViewerRun run(dir.path(), zeilen({"2004/a.bmp", "2004/b.bmp"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.zustand.Helligkeit = 120;
        f.BildAnzeigen();
        // e^(120/50)/5 = 2.2046: 200 and 120 reach 255, 40 becomes 88.
        QCOMPARE(f.angezeigtesBild().pixelColor(30, 20), QColor(255, 255, 88));
        QCOMPARE(f.angezeigtesBild().pixelColor(5, 5), QColor(255, 255, 255));

        dialogs.answer(platform::Answer::Ok);
        taste(f, Key::F3);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral(" 24-bit bitmaps only")});
        QCOMPARE(dialogs.shown()[0].icon, platform::Icon::Critical);
        const QColor unverändert = f.angezeigtesBild().pixelColor(30, 20);
        QVERIFY(qAbs(unverändert.red() - 200) < 8 && qAbs(unverändert.blue() - 40) < 8);
        QVERIFY(ui(f).Image1->isVisible());

        f.zustand.Helligkeit = 80;
        taste(f, Key::F2);
        QCOMPARE(f.angezeigtesBild().pixelColor(30, 20), QColor(200, 120, 40));
    }

    // Zooming into a picture the brightness cannot change decodes it sharper
    // without telling the user again.
    void zoomingAPaletteBitmapReportsItOnce() {
        const QSize gross = bildschirm() * 2;
        bild(dir.path(), "2004/a.bmp", gross, QColor(200, 120, 40), "BMP8");
        ViewerRun run(dir.path(), zeilen({"2004/a.bmp"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.zustand.Helligkeit = 120;
        dialogs.answer(platform::Answer::Ok);
        f.BildAnzeigen();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral(" 24-bit bitmaps only")});
        const int gezeigt = f.angezeigtesBild().width();
        taste(f, Key::F4);
        taste(f, Key::F4);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(f.angezeigtesBild().width() > gezeigt);
    }

    // A key queued before a display waits for it: the display shows its own
    // picture in its own frame (with the brightness path, which once let
    // events run), and the key's display follows.
    void aQueuedKeyWaitsForTheDisplay() {
        bild(dir.path(), "2004/a.jpg", QSize(100, 400));
        bild(dir.path(), "2004/b.jpg", QSize(400, 100));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg", "2004/b.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.zustand.Helligkeit = 120;
        QCoreApplication::postEvent(&f,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
        f.BildAnzeigen();
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\a.jpg"));
        QCOMPARE(f.stand().bildGröße, QSize(100, 400));
        QCOMPARE(ui(f).Image1->size(), QSize(100, 400));
        QCOMPARE(f.angezeigtesBild().size(), QSize(100, 400));

        QCoreApplication::processEvents();
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\b.jpg"));
        QCOMPARE(f.stand().bildGröße, QSize(400, 100));
        QCOMPARE(ui(f).Image1->size(), QSize(400, 100));
        QCOMPARE(f.angezeigtesBild().size(), QSize(400, 100));
    }

    // While the automatic advance skips other files it lets events run: F7
    // ends the skipping at the next record, any other key waits rather than
    // starting a second move in the middle of this one.
    void keysWhileTheAdvanceSkips_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<bool>("automatik");
        QTest::newRow("F3 waits") << int(Qt::Key_F3) << "+:\\2004\\d.jpg" << true;
        QTest::newRow("F7 ends the skipping") << int(Qt::Key_F7) << "+:\\2004\\c.txt" << false;
    }
    void keysWhileTheAdvanceSkips() {
        QFETCH(int, key);
        QFETCH(QString, ende);
        QFETCH(bool, automatik);
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        datei(dir.path(), "2004/b.txt");
        datei(dir.path(), "2004/c.txt");
        bild(dir.path(), "2004/d.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg", "2004/b.txt", "2004/c.txt", "2004/d.jpg"}));
        FakeÖffner öffner;
        run.program->dbGridForm.setDateiÖffner(&öffner);
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        taste(f, Key::F6, platform::Shift::CtrlMask);
        QVERIFY(f.stand().automatikLaeuft);
        QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        f.NaechstesBild();
        QCOMPARE(run.aktuell(), ende);
        QCOMPARE(f.stand().automatikLaeuft, automatik);
        QVERIFY(öffner.geoeffnet.isEmpty());
    }

    // The sharper copy a zoom needs is decoded through the picture store,
    // like every other decode of the shown picture.
    void theSharperCopyIsDecodedThroughTheStore() {
        bild(dir.path(), "2004/a.jpg", bildschirm() * 2);
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        const int gezeigt = f.angezeigtesBild().width();
        taste(f, Key::F4);
        taste(f, Key::F4);
        QVERIFY(f.angezeigtesBild().width() > gezeigt);
        QVERIFY(
            f.bildvorrat().holds(album::vadud().AufgeloesterDateiname, f.angezeigtesBild().size()));
    }

private:
    QTemporaryDir dir;
};

} // namespace

QTEST_MAIN(Form1AnzeigeTest)
#include "tst_form1anzeige.moc"
