// The language menu of the running main program: the language dialog opens
// on the program's own album, in the language the album has, and closed
// unchanged it converts nothing.
#include "queryui.h"
#include "scripteddialogs.h"
#include "startupfixture.h"

#include "album/frmsprache.h"
#include "album/vadudstate.h"
#include "settings/module1.h"
#include "viewer/vadudprogram.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class SprachmenueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDialogOpensOnTheProgramsAlbum() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        startupfixture::makeGoodAlbum(dir.path(), 0);
        album::vadud() = album::VadudState();
        settings::module1() = settings::Module1(settings::Program::Vadud);

        ScriptedDialogs dialogs; // no box may show; records the end
        bool gezeigt = false, deutsch = false;
        {
            viewer::VadudProgram program;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (!program.query.isVisible() || !ui(program.query).btnOK->isEnabled())
                    return;
                poll.stop();
                // The dialog is modal: look at it once it shows, then close it.
                QTimer::singleShot(0, [&] {
                    auto* dialog =
                        qobject_cast<album::frmSprache*>(QApplication::activeModalWidget());
                    if (!dialog)
                        return;
                    gezeigt = true;
                    deutsch =
                        dialog->findChild<QRadioButton*>(QStringLiteral("OptDeutsch"))->isChecked();
                    dialog->close();
                });
                ui(program.query).mnuSprache->trigger();
                // Then leave the program by the search form's close box; in a
                // test the end only records, so leave its loop by hand.
                program.query.close();
                if (dialogs.ended())
                    program.query.hide();
            });
            poll.start(10);
            program.start(dir.filePath(QStringLiteral("vadud")), {});
        }
        QVERIFY(gezeigt);
        QVERIFY(deutsch);
        QCOMPARE(dialogs.ends(), QList<int>{0});
        QCOMPARE(settings::module1().Sprache, 0);
    }
};

} // namespace

QTEST_MAIN(SprachmenueTest)
#include "tst_sprachmenue.moc"
