// Ctrl+K in the viewer: the export window over the viewer's result.
#include "exchangefixture.h"
#include "form1fixture.h"
#include "scripteddialogs.h"

#include "album/albumschema.h"
#include "album/vadudstate.h"
#include "exchange/exportform.h"
#include "jet/recordset.h"
#include "media/mediaplayer.h"
#include "settings/module1.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace form1fixture;
using platform::Answer;
namespace Key = platform::Key;
namespace Shift = platform::Shift;

class CtrlKTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void cleanup() {
        dir.remove();
        dir = QTemporaryDir();
    }

    // The window opens modally over the viewer, stops the video, and its
    // command walks the viewer's own result.
    void ctrlKOpensTheExportOverTheResult() {
        video(dir.path(), "2004/a.avi", "clip.avi");
        bild(dir.path(), "2004/b.jpg", QSize(40, 30));
        ViewerRun run(dir.path(), zeilen({"2004/a.avi", "2004/b.jpg"}));
        album::createAlbumDatabase(album::exportDatenbankPfad(dir.path()), 0);
        ScriptedDialogs dialogs;
        viewer::Form1& f = run.form1();
        f.BildAnzeigen();
        QVERIFY(f.videoGeladen());

        bool modal = false;
        QTimer::singleShot(0, [&] {
            exchange::ExportForm* form = f.exportForm();
            modal = QApplication::activeModalWidget() == form && form->isVisible();
            dialogs.answer(Answer::Yes).answer(Answer::Ok);
            form->CheckDatenbank->setChecked(true);
            form->btnKopierealleVadud->click();
        });
        int code = Key::letter('K'), shift = Shift::CtrlMask;
        f.Form_KeyDown(code, shift);
        QCOMPARE(code, 0);
        QVERIFY(modal);
        QVERIFY(!f.videoGeladen());
        QVERIFY(!f.exportForm()->isVisible());
        QCOMPARE(dialogs.texts().last(), settings::text(2022));
        QCOMPARE(exchangefixture::spalte(album::exportDatenbankPfad(dir.path()),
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
};

QTEST_MAIN(CtrlKTest)
#include "tst_ctrlk.moc"
