// The viewer's keys reaching their commands and windows, in a running
// program: new search, program end, comments, details, the small windows.
#include "album/query.h"
#include "album/vadudstate.h"
#include "display/lupenrechteck.h"
#include "display/wertxform.h"
#include "display/xypos.h"
#include "display/zoomform.h"
#include "f5ui.h"
#include "form1fixture.h"
#include "form1ui.h"
#include "jet/database.h"
#include "picture/imagecontrol.h"
#include "queryui.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "sobald.h"
#include "viewer/aboutform.h"
#include "viewer/dbgridform.h"
#include "viewer/f5mehrerezeilen.h"
#include "viewer/form1.h"
#include "viewer/hilfebx.h"
#include "viewer/kommentarform.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace form1fixture;
namespace Key = platform::Key;
namespace Shift = platform::Shift;

namespace {

// Keys and mouse events are fed to a running viewer, and the windows, flags and current record
// they lead to are checked. A test writes its pictures into dir, builds album rows over them and
// starts the program; ScriptedDialogs records message boxes and program ends. Where a key opens a
// window that waits, the reaction is handed to sobald before the key is sent, because taste
// returns only once that window is closed. The template finds such a window: the first visible
// top-level widget of the wanted type, or null.
template <typename Fenster> Fenster* offenesFenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Fenster*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class Form1TastenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, failed ones included. The hook must go because
    // the tests' lambdas hold a local counter by reference, which no longer exists here. The fresh
    // directory keeps one test's pictures out of the next.
    void cleanup() {
        jet::setCompactionHook({});
        dir.remove();
        dir = QTemporaryDir();
    }

    // F8 shows the search form again; the new search's first record shows
    // and the key help comes up. Then Alt+F4 ends the program through the
    // exit procedure, which compacts the album once.
    void newSearchThenAltF4() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        bild(dir.path(), "2005/b.jpg", QSize(40, 30));
        QList<viewerfixture::Zeile> rows = zeilen({"2004/a.jpg", "2005/b.jpg"});
        // The second search filters by year, so the rows must differ in this field for it to find
        // b.jpg first.
        rows[1].Jahr = 2005;
        viewerfixture::makeAlbum(dir.path(), 0);
        viewerfixture::addRows(dir.path(), 0, rows);
        // This test builds the program itself, so it first resets the shared album state and
        // settings; values left by an earlier test would otherwise carry over.
        album::vadud() = album::VadudState();
        settings::module1() = settings::Module1(settings::Program::Vadud);
        int compactions = 0;
        // The comparison adds 1 for step 1 and 0 for other steps, so a run reporting several steps
        // still counts as one compaction.
        jet::setCompactionHook([&](int step) { compactions += step == 1; });
        ScriptedDialogs dialogs;
        viewer::VadudProgram program;
        viewer::Form1& f = program.form1;
        // Visible alone is not enough: click() on a disabled button does nothing, and the search
        // would then never be confirmed.
        auto suchformWartet = [&] {
            return program.query.isVisible() && ui(program.query).btnOK->isEnabled();
        };
        sobald(suchformWartet, [&] { ui(program.query).btnOK->click(); });
        program.start(dir.filePath("vadud"), {});
        // Polls while events are processed, since the picture may appear only after start() has
        // returned.
        QTRY_VERIFY(ui(f).Image1->isVisible());
        QCOMPARE(program.dbGridForm.rsDataGrid->value("Dateiname").toString(),
                 QStringLiteral("+:\\2004\\a.jpg"));

        // The whole second search runs inside the F8 call below, so its input has to be arranged
        // first. A QVERIFY failing in here leaves only the lambda, which would skip the year and
        // the click.
        sobald(suchformWartet, [&] {
            QVERIFY(!f.isVisible());
            ui(program.query).TJahr->setCurrentText("2005");
            ui(program.query).btnOK->click();
        });
        taste(f, Key::F8);
        QVERIFY(f.isVisible());
        QVERIFY(ui(f).Image1->isVisible());
        QCOMPARE(program.dbGridForm.rsDataGrid->value("Dateiname").toString(),
                 QStringLiteral("+:\\2005\\b.jpg"));
        QCOMPARE(program.dbGridForm.windowTitle(), settings::text(1003));
        QVERIFY(f.geladeneFenster().hilfebx && f.geladeneFenster().hilfebx->isVisible());

        // Alt+Shift+F4 zooms; only Alt+F4 ends.
        taste(f, Key::F4, Shift::AltMask | Shift::ShiftMask);
        // Has to be checked before the plain Alt+F4, after which an end is expected anyway.
        QVERIFY(!dialogs.ended());
        taste(f, Key::F4, Shift::AltMask);
        QCOMPARE(compactions, 1);
        // The list gets an entry for each program end, so comparing it with a single 0 also rules
        // out a second end.
        QCOMPARE(dialogs.ends(), QList<int>{0});
        QVERIFY(!program.dbGridForm.isVisible());
    }

    // The key help's Alt+F4 line ends the program the same way.
    void keyHelpEndLineEndsOnce() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        int compactions = 0;
        jet::setCompactionHook([&](int step) { compactions += step == 1; });
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        run.form1().Hilfebox();
        // Fetched only after Hilfebox(), because the pointer can be null until the window has been
        // loaded.
        viewer::Hilfebx* hilfe = run.form1().geladeneFenster().hilfebx;
        QVERIFY(hilfe->isVisible());
        QTest::mouseClick(hilfe->findChild<QLabel*>(QStringLiteral("Label10")), Qt::LeftButton);
        QCOMPARE(compactions, 1);
        QCOMPARE(dialogs.ends(), QList<int>{0});
    }

    // F10 shows the comment over the viewer and keeps it wanted for later
    // records; any key hides it, F11 switches it off.
    void commentsOnAndOff() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        QList<viewerfixture::Zeile> rows = zeilen({"2004/a.jpg", "2004/b.jpg"});
        // Only the second record is given a comment here, so F10 on the first can set the wish
        // without showing a window. The bold markup also checks that the RTF is interpreted and
        // not shown as raw text.
        rows[1].Kommentar = QStringLiteral("{\\rtf1\\ansi {\\b Geburtstag} bei Ina}");
        ViewerRun run(dir.path(), rows);
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        taste(f, Key::F10);
        QVERIFY(f.zustand.KommentarFensterEinblenden);
        // The form may not have been created yet or may exist hidden; both count as not shown.
        QVERIFY(!f.geladeneFenster().kommentarForm ||
                !f.geladeneFenster().kommentarForm->isVisible());
        taste(f, Key::F3);
        QVERIFY(f.geladeneFenster().kommentarForm->isVisible());
        QCOMPARE(f.geladeneFenster().kommentarForm->RichTextBox1->toPlainText(),
                 QStringLiteral("Geburtstag bei Ina"));
        taste(f, Key::letter('Q'));
        QVERIFY(!f.geladeneFenster().kommentarForm->isVisible());
        QVERIFY(f.zustand.KommentarFensterEinblenden);
        // The wish is still set at this point, so F10 showing the window again proves that it
        // switches on and does not toggle.
        taste(f, Key::F10);
        QVERIFY(f.geladeneFenster().kommentarForm->isVisible());
        taste(f, Key::F11);
        QVERIFY(!f.zustand.KommentarFensterEinblenden);
        QVERIFY(!f.geladeneFenster().kommentarForm->isVisible());
        // Leaves the commented record and returns to it: with the wish off, arriving there must no
        // longer bring the window up.
        taste(f, Key::F2);
        taste(f, Key::F3);
        QVERIFY(!f.geladeneFenster().kommentarForm->isVisible());
    }

    // Shift+F5 opens the details of the current record and waits; a key in
    // it closes it and goes on to the viewer.
    void detailsWindowShowsTheRecord() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg", "2004/b.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        QString gezeigt;
        // The details exist only while the key call below is running, so their text is copied to
        // gezeigt before F3 closes them. That same F3 then moves the viewer from a.jpg to b.jpg,
        // which the last check confirms.
        sobald([] { return offenesFenster<viewer::F5MehrereZeilen>() != nullptr; },
               [&] {
                   viewer::F5MehrereZeilen* details = offenesFenster<viewer::F5MehrereZeilen>();
                   gezeigt = ui(*details).txtDateinameKurz->text();
                   QTest::keyClick(details, Qt::Key_F3);
               });
        taste(f, Key::F5, Shift::ShiftMask);
        QCOMPARE(gezeigt, QStringLiteral("a.jpg"));
        QCOMPARE(run.aktuell(), QStringLiteral("+:\\2004\\b.jpg"));
    }

    // The magnifier: armed with Ctrl+Z, a drag right and down opens the zoom
    // window over the rectangle; a click shows how to use it; Ctrl+O
    // disarms, and the drag pans again.
    void magnifierRectangle() {
        bild(dir.path(), "2004/a.jpg", QSize(400, 300));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        taste(f, Key::letter('Z'), Shift::CtrlMask);
        QVERIFY(f.stand().rechteckLupeAktiv);

        // Queued ahead of the click, because the message box appears during MouseUp and needs its
        // answer by then.
        dialogs.answer(platform::Answer::Ok);
        f.Image1_MouseDown(1, 0, 50, 50);
        QVERIFY(ui(f).Shape1->isVisible());
        // Released where it was pressed, so the rectangle has no extent and counts as a click: the
        // hint appears and no zoom window opens.
        f.Image1_MouseUp(1, 0, 50, 50);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts()[0].startsWith(settings::text(2049)));
        QVERIFY(!ui(f).Shape1->isVisible());

        bool zoomOffen = false;
        sobald([] { return offenesFenster<display::ZoomForm>() != nullptr; },
               [&] {
                   zoomOffen = true;
                   display::ZoomForm::schließenAlle();
               });
        f.Image1_MouseDown(1, 0, 50, 50);
        f.Image1_MouseMove(1, 0, 130, 110); // 80 x 60 pixels: exactly 4:3
        // From 50,50 to 130,110 is 80 across and 60 down. As this already has the 4:3 ratio, the
        // rectangle keeps the dragged size.
        QCOMPARE(ui(f).Shape1->size(), QSize(80, 60));
        f.Image1_MouseUp(1, 0, 130, 110);
        QVERIFY(zoomOffen);
        // The stored corners use 15 units to the pixel, so the differences are 80 * 15 = 1200
        // across and 60 * 15 = 900 down.
        QCOMPARE(f.zustand.EndX - f.zustand.StartX, 80L * 15);
        QCOMPARE(f.zustand.EndY - f.zustand.StartY, 60L * 15);

        taste(f, Key::letter('O'), Shift::CtrlMask);
        QVERIFY(!f.stand().rechteckLupeAktiv);
        QVERIFY(!ui(f).Shape1->isVisible());
        // Taken as a starting point because the pan is relative: from x 10 to x 20 at the same
        // height shifts the picture by 10,0. No MouseMove is sent, so press and release alone must
        // be enough.
        const QPoint vorher = ui(f).Image1->pos();
        f.Image1_MouseDown(1, 0, 10, 10);
        f.Image1_MouseUp(1, 0, 20, 10);
        QCOMPARE(ui(f).Image1->pos(), vorher + QPoint(10, 0));
    }

    // F12, Ctrl+B and F9; Ctrl+Alt+V waits for the version window.
    void smallWindowsAndPointer() {
        bild(dir.path(), "2004/a.jpg", QSize(400, 300));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        taste(f, Key::F5);
        QVERIFY(run.program->dbGridForm.isVisible());
        taste(f, Key::F12);
        QVERIFY(f.geladeneFenster().wertxForm->isVisible());
        taste(f, Key::letter('B'), Shift::CtrlMask);
        QVERIFY(f.geladeneFenster().xyPos->isVisible());
        QCOMPARE(f.geladeneFenster().xyPos->lblBildgröße->text(), QStringLiteral("400 x 300"));
        f.Image1_MouseMove(0, 0, 100, 50);
        // The window shows the pointer position multiplied by the picture's factor, not the raw
        // window pixel: at a factor of 2, pixel 100 would read 200.
        QCOMPARE(f.geladeneFenster().xyPos->lblXPos->text(),
                 QString::number(100 * f.stand().bildFaktor));

        // The load handler ends with the standard pointer, which this run
        // skipped: one F9 gets there.
        if (!f.stand().standardMauszeiger)
            taste(f, Key::F9);
        QVERIFY(f.stand().standardMauszeiger);
        // From the known standard state, two presses check both directions of the switch, away
        // from the standard pointer and back.
        taste(f, Key::F9);
        QVERIFY(!f.stand().standardMauszeiger);
        taste(f, Key::F9);
        QVERIFY(f.stand().standardMauszeiger);
        QVERIFY(platform::mousePointerIsDefault());

        bool versionOffen = false;
        sobald([] { return offenesFenster<viewer::AboutForm>() != nullptr; },
               [&] {
                   versionOffen = true;
                   offenesFenster<viewer::AboutForm>()->close();
               });
        // Shift is held in addition to Ctrl+Alt and must not stop the command, unlike with Alt+F4,
        // where it changes the meaning.
        taste(f, Key::letter('V'), Shift::CtrlMask | Shift::AltMask | Shift::ShiftMask);
        QVERIFY(versionOffen);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // With an empty album only Ctrl+I acts; nothing is hidden either.
    void emptyAlbumIgnoresKeys() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        // Opened before the album is marked empty, so that there is a visible window which an
        // ignored key could wrongly hide.
        f.Hilfebox();
        // Only the flag is set while the album still holds its row, so the keys are blocked by the
        // flag and not by a missing record.
        album::vadud().DatenbankLeer = true;
        for (int key : {int(Key::F3), int(Key::F8), int(Key::F10), int(Key::F12)}) {
            int code = key, shift = 0;
            f.Form_KeyDown(code, shift);
            QCOMPARE(code, key);
        }
        QVERIFY(f.geladeneFenster().hilfebx->isVisible());
        int code = Key::letter('I'), shift = Shift::CtrlMask;
        f.Form_KeyDown(code, shift);
        QCOMPARE(code, 0);
        QVERIFY(dialogs.shown().isEmpty());
    }

private:
    QTemporaryDir dir;
};

} // namespace

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp; without it the program would not
// link.
QTEST_MAIN(Form1TastenTest)
#include "tst_form1tasten.moc"
