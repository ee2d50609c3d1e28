// Ctrl+K and Ctrl+I in the viewer: the export window over the viewer's
// result, and the import window.
#include "exchangefixture.h"
#include "exchangeui.h"
#include "form1fixture.h"
#include "form1ui.h"
#include "queryui.h"
#include "scripteddialogs.h"
#include "sobald.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "exchange/dropfeld.h"
#include "exchange/exportform.h"
#include "exchange/importform.h"
#include "exchange/importlauf.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "media/mediaplayer.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace form1fixture;
using platform::Answer;
namespace Key = platform::Key;
namespace Shift = platform::Shift;

namespace {

exchange::ImportForm* importFenster(viewer::Form1& f) {
    return f.findChild<exchange::ImportForm*>();
}

// Counts the hides of the window it watches.
class HideCounter final : public QObject {
public:
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

} // namespace

class CtrlKTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void cleanup() {
        jet::setCompactionHook({});
        dir.remove();
        dir = QTemporaryDir();
    }

    // The window opens modally over the viewer, stops the video, and its
    // command walks the viewer's own result. It is shown once, modal from
    // the start: a window shown and at once hidden and shown again can be
    // left withdrawn by a window manager that takes the second map request
    // before the unmap, and the viewer then waits behind a window nobody
    // can see.
    void ctrlKOpensTheExportOverTheResult() {
        video(dir.path(), "2004/a.avi", "clip.avi");
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.avi", "2004/b.jpg"}));
        albumdb::createAlbumDatabase(albumdb::exportDatenbankPfad(dir.path()), 0);
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        QVERIFY(f.stand().videoGeladen);

        HideCounter counter;
        f.exportForm()->installEventFilter(&counter);
        bool modal = false;
        int hidesBeforeTheWait = -1;
        QTimer::singleShot(0, [&] {
            exchange::ExportForm* form = f.exportForm();
            modal = QApplication::activeModalWidget() == form && form->isVisible();
            hidesBeforeTheWait = counter.hides;
            dialogs.answer(Answer::Yes).answer(Answer::Ok);
            ui(*form).CheckDatenbank->setChecked(true);
            ui(*form).btnKopierealleVadud->click();
        });
        int code = Key::letter('K'), shift = Shift::CtrlMask;
        f.Form_KeyDown(code, shift);
        QCOMPARE(code, 0);
        QVERIFY(modal);
        QCOMPARE(hidesBeforeTheWait, 0);
        QVERIFY(!f.stand().videoGeladen);
        QVERIFY(!f.exportForm()->isVisible());
        QCOMPARE(dialogs.texts().last(), settings::text(2022));
        QCOMPARE(exchangefixture::spalte(albumdb::exportDatenbankPfad(dir.path()),
                                         QStringLiteral("SELECT Count(*) FROM Vadud")),
                 QVariantList{2});
        // The walk left the result after its last record.
        QVERIFY(run.program->dbGridForm.rsDataGrid->isEOF());
    }

    void ctrlKDoesNothingInAnEmptyAlbum() {
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/b.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        album::vadud().DatenbankLeer = true;
        int code = Key::letter('K'), shift = Shift::CtrlMask;
        f.Form_KeyDown(code, shift);
        QCOMPARE(code, Key::letter('K'));
        QVERIFY(f.findChild<exchange::ExportForm*>() == nullptr);
        // Ctrl+Shift+K is no export either.
        album::vadud().DatenbankLeer = false;
        code = Key::letter('K');
        shift = Shift::CtrlMask | Shift::ShiftMask;
        f.Form_KeyDown(code, shift);
        QVERIFY(f.findChild<exchange::ExportForm*>() == nullptr);
    }

    // Ctrl+I stops the video and shows the import window without waiting;
    // a second Ctrl+I shows the same window; after its cancel the next
    // Ctrl+I loads it afresh, with the drop field hidden again.
    void ctrlIShowsTheImportWindowModeless() {
        video(dir.path(), "2004/a.avi", "clip.avi");
        ViewerRun run(dir.path(), zeilen({"2004/a.avi"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        QVERIFY(f.stand().videoGeladen);
        int code = Key::letter('I'), shift = Shift::CtrlMask;
        f.Form_KeyDown(code, shift);
        QCOMPARE(code, 0);
        QVERIFY(!f.stand().videoGeladen);
        exchange::ImportForm* form = importFenster(f);
        QVERIFY(form && form->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(form->windowTitle(), settings::text(1076));
        ui(*form).txtDragDropDatenbank->show();
        code = Key::letter('I');
        f.Form_KeyDown(code, shift);
        QCOMPARE(importFenster(f), form);
        QVERIFY(ui(*form).txtDragDropDatenbank->isVisible());
        ui(*form).btnAbbrechen->click();
        QVERIFY(!form->isVisible());
        code = Key::letter('I');
        f.Form_KeyDown(code, shift);
        QVERIFY(form->isVisible() && ui(*form).txtDragDropDatenbank->isHidden());
        // Ctrl+Shift+I is no import.
        form->hide();
        code = Key::letter('I');
        shift = Shift::CtrlMask | Shift::ShiftMask;
        f.Form_KeyDown(code, shift);
        QVERIFY(!form->isVisible());
    }

    // The new search (F8) hides the import window with the viewer's other
    // secondary windows.
    void f8HidesTheImportWindow() {
        bild(dir.path(), "2004/a.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        taste(f, Key::letter('I'), Shift::CtrlMask);
        QVERIFY(importFenster(f)->isVisible());
        bool versteckt = false;
        sobald(
            [&] {
                return run.program->query.isVisible() && ui(run.program->query).btnOK->isEnabled();
            },
            [&] {
                versteckt = !importFenster(f)->isVisible();
                ui(run.program->query).btnOK->click();
            });
        taste(f, Key::F8);
        QVERIFY(versteckt);
        QVERIFY(f.isVisible());
    }

    // The import shows its progress in the viewer's title; once it is over
    // the viewer shows its own title again, by which the other copy finds it.
    void afterAnImportTheViewerHasItsOwnTitle() {
        const QString zwei = dir.filePath(QStringLiteral("zwei"));
        exchangefixture::album(zwei, {exchangefixture::datensatz("2004/b.jpg")});
        const QString app = dir.filePath(QStringLiteral("eins"));
        bild(app, "2004/a.jpg", QSize(40, 30));
        ViewerRun run(app, zeilen({"2004/a.jpg"}));
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.zustand.LumivoTitle = settings::text(1001) + app;
        taste(f, Key::letter('I'), Shift::CtrlMask);
        exchange::ImportForm* form = importFenster(f);
        QVERIFY(form);
        QStringList titel;
        QObject::connect(&f, &QWidget::windowTitleChanged,
                         [&](const QString& neu) { titel << neu; });
        dialogs.answer(Answer::Ok);
        QMimeData daten;
        daten.setText(albumdb::exportDatenbankPfad(zwei));
        form->importieren(exchange::abgelegt(&daten));
        QCOMPARE(dialogs.texts().last(), settings::text(2089));
        QVERIFY2(titel.contains(settings::text(1008) + QStringLiteral("2")),
                 qPrintable(titel.join(QLatin1Char('|'))));
        QCOMPARE(f.windowTitle(), f.zustand.LumivoTitle);
    }

    // In an album that was empty at start, Ctrl+I is the one key: the import
    // fills it, and the program asks for a restart and ends the normal way,
    // compacting the album.
    void anEmptyAlbumImportsAndEndsNormally() {
        const QString zwei = dir.filePath(QStringLiteral("zwei"));
        exchangefixture::album(zwei, {exchangefixture::datensatz("2004/a.jpg")});
        const QString app = dir.filePath(QStringLiteral("eins"));
        viewerfixture::makeAlbum(app, 0);
        albumdb::addStandardColumnWidths(albumfiles::albumFile(app), 0);
        album::vadud() = album::VadudState();
        settings::module1() = settings::Module1(settings::Program::Vadud);
        int compactions = 0;
        jet::setCompactionHook([&](int step) { compactions += step == 1; });
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Yes); // go on with the empty album
        viewer::VadudProgram program;
        viewer::Form1& f = program.form1;
        sobald([&] { return program.query.isVisible() && ui(program.query).btnOK->isEnabled(); },
               [&] { ui(program.query).btnOK->click(); });
        dialogs.answer(Answer::Ok); // nothing to show: Ctrl+I imports
        program.start(QDir(app).filePath("vadud"), {});
        QTRY_VERIFY(dialogs.texts().contains(settings::text(2225)));
        QVERIFY(album::vadud().DatenbankLeer);

        taste(f, Key::letter('K'), Shift::CtrlMask);
        QVERIFY(f.findChild<exchange::ExportForm*>() == nullptr);
        taste(f, Key::letter('I'), Shift::CtrlMask);
        exchange::ImportForm* form = importFenster(f);
        QVERIFY(form && form->isVisible());
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        QMimeData daten;
        daten.setText(albumdb::exportDatenbankPfad(zwei));
        form->importieren(exchange::abgelegt(&daten));
        QCOMPARE(dialogs.texts().mid(dialogs.texts().size() - 2),
                 (QStringList{settings::text(2089), settings::text(2207)}));
        QCOMPARE(compactions, 1);
        QCOMPARE(dialogs.ends(), QList<int>{0});
        QCOMPARE(exchangefixture::spalte(albumfiles::albumFile(app),
                                         QStringLiteral("SELECT Dateiname FROM Vadud")),
                 QVariantList{"+:\\2004\\a.jpg"});
        QVERIFY(QFileInfo::exists(QDir(app).filePath("2004/a.jpg")));
    }
};

QTEST_MAIN(CtrlKTest)
#include "tst_ctrlk.moc"
