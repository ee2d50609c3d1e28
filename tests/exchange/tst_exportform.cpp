// The export window: its start state, its two commands with their end
// texts, the date buttons, cancel, and the refusals of the hand-over mode.
#include "exchangefixture.h"
#include "exchangeui.h"
#include "nonroot.h"
#include "scripteddialogs.h"

#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "exchange/dragfeld.h"
#include "exchange/exportform.h"
#include "exchange/zielverzeichnisform.h"
#include "jet/recordset.h"
#include "region/region.h"
#include "settings/module1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using exchange::ExportForm;
using exchangefixture::datensatz;
using platform::Answer;

namespace {
const QString kAlles = QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname");
}

// Each test builds an album below tmp, opens the window with fenster(), works its controls and
// compares the messages and files that result. The members below are read by the window's
// callbacks at call time, so a test can change them without building a new window.
class ExportFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString app, ziel;
    // Null until albumMitDateien() runs. It keeps a recordset open on the album's database, so it
    // has to go before tmp deletes the folder.
    std::unique_ptr<exchangefixture::Ergebnis> ergebnis;
    // Shared with the window by pointer. A folder dialog that sets it to true counts as cancelled.
    bool unload = false;
    bool fenstermodus = true;
    // The window titles the form gets to see. The hand-over tests vary them to stand for one or
    // several running copies.
    QStringList titel;
    // The date the next press of a date button yields.
    QDate gepickt;

    // eigenerOrdnerDialog: the folder dialog confirms the test's target
    // folder, else the window shows its own.
    std::unique_ptr<ExportForm> fenster(bool eigenerOrdnerDialog = true) {
        exchange::Anbindung a;
        a.album = {app, 0, nullptr};
        a.fenstermodus = [this] { return fenstermodus; };
        // Hands out a plain pointer: the test keeps ownership, and the window gets null when there
        // is no result.
        a.ergebnismenge = [this] { return ergebnis ? ergebnis->rs.get() : nullptr; };
        a.blnUnloadExportForm = &unload;
        // The picked date travels through the global album state, not a return value. An empty
        // QTime beside a valid date gives midnight.
        a.datumWählen = [this] { album::vadud().GewaehltesDatum = QDateTime(gepickt, QTime()); };
        a.fensterTitel = [this] { return titel; };
        auto form = std::make_unique<ExportForm>(std::move(a));
        if (eigenerOrdnerDialog)
            form->setZielVerzeichnisDialog([f = form.get(), this] { f->ZielVerzeichnis = ziel; });
        // Called by hand, as nothing else here loads the window. Tests rely on it being visible
        // afterwards.
        form->Form_Load();
        return form;
    }

    // The records are chosen so that the two commands differ: the result holds a and b (year
    // 2004), the marked ones are a and c. So b shows that the result was exported, and c that the
    // marked records were.
    void albumMitDateien() {
        exchangefixture::album(app, {datensatz("2004/a.jpg", 2004, true), datensatz("2004/b.jpg"),
                                     datensatz("2005/c.jpg", 2005, true)});
        ergebnis = std::make_unique<exchangefixture::Ergebnis>(
            app, QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 2004 ORDER BY Dateiname"));
    }

    // The names stored in the export database, sorted so that the order of insertion does not
    // matter. They have the stored form, such as +:\2004\a.jpg, not the path form 2004/a.jpg.
    QVariantList exportierte() {
        return exchangefixture::spalte(albumdb::exportDatenbankPfad(app),
                                       QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY "
                                                      "Dateiname"));
    }

private Q_SLOTS:
    // Runs before each test and each data row. Only the target folder is made here; the album
    // itself comes from albumMitDateien().
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        app = tmp->filePath(QStringLiteral("album"));
        ziel = tmp->filePath(QStringLiteral("ziel"));
        QDir().mkpath(ziel);
        // The album state is global and tests write to it, Lesemodus for one, without setting it
        // back. The next test depends on this call, which needs app to be set.
        viewerfixture::resetRun(app, 0);
        unload = false;
        fenstermodus = true;
        titel = {QStringLiteral("Lumivo-") + app};
    }
    void cleanup() {
        ergebnis.reset();
        tmp.reset();
    }

    void theWindowOpensInTheTargetFolderMode() {
        albumMitDateien();
        auto form = fenster();
        QCOMPARE(form->windowTitle(), settings::text(1021));
        QVERIFY(ui(*form).OptInsZielverzeichnis->isChecked());
        QVERIFY(!ui(*form).CheckVadud->isChecked() && !ui(*form).CheckDatenbank->isChecked());
        QVERIFY(ui(*form).btnKopierealleVadud->isEnabled() &&
                ui(*form).btnMerkerSpalte->isEnabled());
        // isHidden() asks for the control's own state, so these checks cannot pass merely because
        // the window is off screen.
        QVERIFY(ui(*form).txtZielVerzeichnis->isHidden() && ui(*form).txtDatenbank->isHidden());
        QVERIFY(ui(*form).Frame4->isHidden() && ui(*form).btnExportVorbereiten->isHidden());
        QVERIFY(ui(*form).txtDragDropDatenbank->isHidden() && ui(*form).Label8->isHidden());
        // The path is filled in at load although the field stays hidden until a hand-over has been
        // prepared.
        QCOMPARE(ui(*form).txtDragDropDatenbank->text(),
                 QDir::toNativeSeparators(albumdb::exportDatenbankPfad(app)));
        QCOMPARE(ui(*form).txtDatumVon->text(), settings::text(1110));
        QVERIFY(!ui(*form).btnDatumVon->isEnabled());
        QCOMPARE(ui(*form).OptInAndereAnwendung->text(), settings::text(3055));
    }

    void readOnlyAlbumDisablesTheMarkedCommand() {
        albumMitDateien();
        // Set before the window opens, because the test looks at the buttons as loading leaves
        // them.
        album::vadud().Lesemodus = true;
        auto form = fenster();
        QVERIFY(!ui(*form).btnMerkerSpalte->isEnabled());
        QVERIFY(ui(*form).btnKopierealleVadud->isEnabled());
    }

    void aCommandWithoutATickSaysSo() {
        albumMitDateien();
        auto form = fenster();
        ScriptedDialogs dialogs;
        // Answers are used up in the order they are queued, one for each message: here one for
        // each of the two clicks.
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        ui(*form).btnKopierealleVadud->click();
        ui(*form).btnMerkerSpalte->click();
        QCOMPARE(dialogs.texts(), (QStringList{settings::text(2020), settings::text(2020)}));
        QVERIFY(form->isVisible());
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
    }

    // Only the database: the question, No leaves all as it was, Yes fills
    // it, copies nothing, and ends with "Fertig".
    void theDatabaseAloneIsAskedFor() {
        albumMitDateien();
        auto form = fenster();
        ui(*form).CheckDatenbank->setChecked(true);
        QVERIFY(ui(*form).txtDatenbank->isVisible());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::No);
        ui(*form).btnKopierealleVadud->click();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::YesNo);
        QCOMPARE(dialogs.shown().first().defaultButton, 2);
        QCOMPARE(dialogs.texts().first(), settings::text(2021));
        QVERIFY(form->isVisible());
        // Still a, b and c, the state before any fill. A fill replaces the content: after Yes
        // below, c is gone and the two records of the result remain.
        QCOMPARE(exportierte().size(), 3); // as compacted

        dialogs.answer(Answer::Yes).answer(Answer::Ok);
        // The same window is used again, so a No must leave the command ready for another try.
        ui(*form).btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts().last(), settings::text(2022));
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), settings::text(1007));
        QCOMPARE(exportierte(), (QVariantList{"+:\\2004\\a.jpg", "+:\\2004\\b.jpg"}));
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
        QVERIFY(!form->isVisible());
    }

    // Both boxes over the result, then over the marked records of the album.
    void bothCommandsExportFilesAndRecords_data() {
        QTest::addColumn<bool>("markiert");
        QTest::addColumn<QStringList>("dateien");
        QTest::newRow("result") << false << QStringList{"2004/a.jpg", "2004/b.jpg"};
        QTest::newRow("marked") << true << QStringList{"2004/a.jpg", "2005/c.jpg"};
    }
    void bothCommandsExportFilesAndRecords() {
        QFETCH(bool, markiert);
        QFETCH(QStringList, dateien);
        albumMitDateien();
        auto form = fenster();
        // Ticking the box runs the folder dialog at once. The test's dialog sets ZielVerzeichnis
        // to ziel, which the text field then shows.
        ui(*form).CheckVadud->setChecked(true);
        QVERIFY(ui(*form).txtZielVerzeichnis->isVisible());
        QCOMPARE(ui(*form).txtZielVerzeichnis->text(), QDir::toNativeSeparators(ziel));
        ui(*form).CheckDatenbank->setChecked(true);
        ScriptedDialogs dialogs;
        // One answer is enough: with both boxes ticked the question asked for the database alone
        // does not come, just the end text.
        dialogs.answer(Answer::Ok);
        (markiert ? ui(*form).btnMerkerSpalte : ui(*form).btnKopierealleVadud)->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2022)});
        QCOMPARE(exchangefixture::dateien(ziel), dateien);
        // The expected records follow from the file names: 2004/a.jpg becomes +:\2004\a.jpg.
        QVariantList erwartet;
        for (const QString& d : dateien)
            erwartet << QString(QStringLiteral("+:\\") + QString(d).replace(u'/', u'\\'));
        QCOMPARE(exportierte(), erwartet);
        // Two files are copied in either row, 2000 in total. QLocale formats the expected number
        // too, as the grouping sign depends on the locale.
        QCOMPARE(ui(*form).txtDatenmenge->text(), QLocale().toString(2000));
        QVERIFY(!form->isVisible());
        // The result command reads the recordset to its end. The marked command must leave it
        // where it stood, on its first record.
        QCOMPARE(ergebnis->rs->isEOF(), !markiert);
    }

    // A skipped file is no "Fertig": the end text names the skipped records.
    void skippedFilesGiveAnHonestEndText() {
        albumMitDateien();
        // Removed after the album was built, so the record is still in the result but has no file
        // to copy.
        QFile::remove(QDir(app).filePath(QStringLiteral("2004/a.jpg")));
        auto form = fenster();
        ui(*form).CheckVadud->setChecked(true);
        ScriptedDialogs dialogs;
        // The first answer skips the missing file, the second confirms the end text.
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        ui(*form).btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts().size(), 2);
        QCOMPARE(dialogs.texts().last(), settings::text(2233) + platform::CrLf +
                                             settings::text(2234) + QStringLiteral("1"));
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), settings::text(2235));
        QCOMPARE(exchangefixture::dateien(ziel), QStringList{"2004/b.jpg"});
        QVERIFY(!dialogs.ended());
    }

    // A fill that failed is no "Fertig" either; the copy still runs.
    void aFailedFillGivesAnHonestEndText() {
        albumMitDateien();
        // Without its file the export database cannot be filled. The first message reports that,
        // the second is the end text.
        QFile::remove(albumdb::exportDatenbankPfad(app));
        auto form = fenster();
        ui(*form).CheckVadud->setChecked(true);
        ui(*form).CheckDatenbank->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        ui(*form).btnKopierealleVadud->click();
        // No count follows here, unlike after a skipped file, because both files were copied.
        QCOMPARE(dialogs.texts().last(), settings::text(2233));
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), settings::text(2235));
        QCOMPARE(exchangefixture::dateien(ziel), (QStringList{"2004/a.jpg", "2004/b.jpg"}));
    }

    // Cancel during the fill: the window goes out of sight at once, the fill
    // stops after the batch in progress (here both records), no file is
    // copied, and the command ends as cancelled.
    void cancelDuringTheFill() {
        albumMitDateien();
        auto form = fenster();
        ui(*form).CheckVadud->setChecked(true);
        ui(*form).CheckDatenbank->setChecked(true);
        // Queued before the command starts. The click below blocks until the command is done, so
        // the timer can fire only when the command lets events in, which is during the fill.
        QTimer::singleShot(0, ui(*form).btnAbbrechen, &QPushButton::click);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ui(*form).btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2221)});
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), settings::text(2220));
        QVERIFY(form->abgebrochen());
        QVERIFY(!form->isVisible());
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
        // Two instead of the earlier three: the batch that was under way is kept, not rolled back.
        QCOMPARE(exportierte().size(), 2);
    }

    void cancellingTheFolderDialogClearsTheBox() {
        albumMitDateien();
        auto form = fenster();
        // Replaces the dialog set by fenster(). Setting the flag without a folder is what a cancel
        // looks like to the window.
        form->setZielVerzeichnisDialog([this] { unload = true; });
        ui(*form).CheckVadud->setChecked(true);
        QVERIFY(!ui(*form).CheckVadud->isChecked());
        QVERIFY(ui(*form).txtZielVerzeichnis->isHidden());
        QVERIFY(!ui(*form).btnKopierealleVadud->isEnabled());
        // Without a folder ever confirmed the box does not stay ticked.
        unload = false;
        // This dialog neither cancels nor sets a folder. ZielVerzeichnis is still empty from
        // before, and that alone must clear the box.
        form->setZielVerzeichnisDialog([] {});
        ui(*form).CheckVadud->setChecked(true);
        QVERIFY(!ui(*form).CheckVadud->isChecked());
    }

    // The window's own folder dialog knows the album: its folder is no target.
    void theFolderDialogRefusesTheAlbumFolder() {
        albumMitDateien();
        auto form = fenster(false);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        bool gewählt = false;
        // Ticking the box opens a modal dialog and does not return until it closes, so the timer
        // works the dialog from inside its event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog =
                qobject_cast<exchange::ZielVerzeichnisForm*>(QApplication::activeModalWidget());
            // Without a dialog gewählt stays false, and the check after the tick fails instead of
            // a null pointer being used.
            if (!dialog)
                return;
            gewählt = dialog->setDir1Path(app);
            // OK is refused with the message and leaves the dialog open. The cancel after it is
            // needed to close the dialog, or the tick would not return.
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->click();
        });
        ui(*form).CheckVadud->setChecked(true);
        QVERIFY(gewählt);
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2236) + platform::CrLf +
                                              QDir::toNativeSeparators(app)});
        QVERIFY(form->ZielVerzeichnis.isEmpty());
        QVERIFY(!ui(*form).CheckVadud->isChecked());
    }

    // The date buttons: equal dates are taken, a wrong order is refused.
    void theDateButtonsKeepTheOrder() {
        albumMitDateien();
        auto form = fenster();
        ui(*form).optDatumEinbeziehen->setChecked(true);
        const QString heute = platform::shortDateText(QDate::currentDate());
        QCOMPARE(ui(*form).txtDatumVon->text(), heute);
        QVERIFY(ui(*form).btnDatumVon->isEnabled() && ui(*form).btnDatumBis->isEnabled());
        ScriptedDialogs dialogs;
        // Both dates start as today. Tomorrow as the first date would lie after the last one, so
        // it is refused and today stays. Once the last date is tomorrow as well, the same pick is
        // taken, since equal dates are in order.
        gepickt = QDate::currentDate().addDays(1);
        dialogs.answer(Answer::Ok);
        ui(*form).btnDatumVon->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2018)});
        QCOMPARE(dialogs.shown().first().title, settings::text(2019));
        QCOMPARE(ui(*form).txtDatumVon->text(), heute);
        ui(*form).btnDatumBis->click();
        QCOMPARE(ui(*form).txtDatumBis->text(), platform::shortDateText(gepickt));
        ui(*form).btnDatumVon->click();
        QCOMPARE(ui(*form).txtDatumVon->text(), platform::shortDateText(gepickt));
        ui(*form).optDatumNichtEinbeziehen->setChecked(true);
        QCOMPARE(ui(*form).txtDatumBis->text(), settings::text(1110));
        QVERIFY(!ui(*form).btnDatumBis->isEnabled());
    }

    // The hand-over mode is refused with the reason, and the window goes
    // back to the target-folder mode.
    void theHandOverIsRefused_data() {
        QTest::addColumn<bool>("modus");
        QTest::addColumn<QStringList>("fenster");
        QTest::addColumn<QString>("meldung");
        const QString eigenes = QStringLiteral("Lumivo-/album/eins");
        // The second title starts with a small letter and so does not count as a copy, which
        // leaves the window's own.
        QTest::newRow("one copy alone")
            << true << QStringList{eigenes, QStringLiteral("lumivo-x")}
            << settings::text(3072) + platform::CrLf + settings::text(3059);
        // Two titles count here, so the window mode is the one reason left for the refusal.
        QTest::newRow("window mode off")
            << false << QStringList{eigenes, eigenes} << settings::text(3066);
    }
    void theHandOverIsRefused() {
        QFETCH(bool, modus);
        QFETCH(QStringList, fenster);
        QFETCH(QString, meldung);
        albumMitDateien();
        fenstermodus = modus;
        titel = fenster;
        // The fetched list hides the method of the same name, hence this->.
        auto form = this->fenster();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ui(*form).OptInAndereAnwendung->setChecked(true);
        QCOMPARE(dialogs.texts(), QStringList{meldung});
        QVERIFY(ui(*form).OptInsZielverzeichnis->isChecked());
        QVERIFY(ui(*form).CheckVadud->isVisible() && ui(*form).Frame4->isHidden());
    }

    void theHandOverModeWithASecondCopy_data() {
        QTest::addColumn<QStringList>("fenster");
        // Two titles with the right prefix are enough, and a further one that does not match does
        // no harm.
        QTest::newRow("two") << QStringList{"Lumivo-/a", "Lumivo-/b", "lumivo-/c"};
        QTest::newRow("three") << QStringList{"Lumivo-/a", "Lumivo-", "Lumivo-/c"};
    }
    void theHandOverModeWithASecondCopy() {
        QFETCH(QStringList, fenster);
        albumMitDateien();
        titel = fenster;
        auto form = this->fenster();
        ui(*form).OptInAndereAnwendung->setChecked(true);
        QVERIFY(ui(*form).Frame4->isVisible() && ui(*form).btnExportVorbereiten->isVisible());
        QVERIFY(ui(*form).CheckVadud->isHidden() && ui(*form).btnKopierealleVadud->isHidden());
        QVERIFY(ui(*form).txtDragDropDatenbank->isHidden());

        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ui(*form).btnExportVorbereiten->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(3068)});
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), settings::text(1007));
        // The window stays open, unlike after an export, because the path has to be dragged out of
        // it.
        QVERIFY(ui(*form).txtDragDropDatenbank->isVisible() && form->isVisible());
        QCOMPARE(exportierte().size(), 2);
        // Going back hides the drag source again, even though a preparation had succeeded.
        ui(*form).OptInsZielverzeichnis->setChecked(true);
        QVERIFY(ui(*form).txtDragDropDatenbank->isHidden() && ui(*form).CheckVadud->isVisible());
    }

    // A fill that fails leaves the drag source hidden.
    void aFailedPreparationOffersNothing() {
        albumMitDateien();
        // The same title twice counts as two copies, so the switch to the hand-over mode succeeds
        // and the fill is what fails.
        titel << titel.first();
        QFile::remove(albumdb::exportDatenbankPfad(app));
        auto form = fenster();
        ui(*form).OptInAndereAnwendung->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        ui(*form).btnExportVorbereiten->click();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(settings::text(2023)));
        QVERIFY(ui(*form).txtDragDropDatenbank->isHidden());
        QCOMPARE(ui(*form).lblArbeitsfortschritt->text(), settings::text(2235));
    }

    // A write-protected export database refuses the database box and the
    // hand-over (as a user: root writes anyway).
    void aWriteProtectedExportDatabase() {
        albumMitDateien();
        // The callback gives null from here on. Both refusals come when the box or the mode is
        // chosen, before a result is needed.
        ergebnis.reset();
        // Another user must be able to enter and write both folders; QTemporaryDir makes its own
        // for the owner alone. That leaves the 0444 of the database as the sole obstacle.
        QVERIFY(::chmod(QFile::encodeName(app).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(tmp->path()).constData(), 0777) == 0);
        const QString db = albumdb::exportDatenbankPfad(app);
        QVERIFY(::chmod(QFile::encodeName(db).constData(), 0444) == 0);
        // The test macros leave a function without a value, so they do not fit in here. The number
        // tells what failed: 1 the messages, 2 the state of the controls.
        const int fehler = runAsNonRoot([&] {
            // A second copy, so that the hand-over is refused for the database and not for a
            // missing partner.
            titel << titel.first();
            auto form = fenster();
            ScriptedDialogs dialogs;
            dialogs.answer(Answer::Ok).answer(Answer::Ok);
            ui(*form).CheckDatenbank->setChecked(true);
            ui(*form).OptInAndereAnwendung->setChecked(true);
            const QString pfad = QDir::toNativeSeparators(db) + platform::CrLf;
            if (dialogs.texts() !=
                QStringList{pfad + settings::text(2224), pfad + settings::text(2222)})
                return 1;
            if (ui(*form).CheckDatenbank->isChecked() ||
                !ui(*form).OptInsZielverzeichnis->isChecked())
                return 2;
            return 0;
        });
        QCOMPARE(fehler, 0);
    }

    void theDragSourceOffersThePathAsText() {
        // The caller owns the returned data, so the test takes it into a unique_ptr.
        std::unique_ptr<QMimeData> daten(
            exchange::DragFeld::dragDaten(QStringLiteral("/a/$vadud.mdb")));
        // Text is the one format offered, with no file list beside it, so a target receives the
        // path and not the file.
        QCOMPARE(daten->formats(), QStringList{"text/plain"});
        QCOMPARE(daten->text(), QStringLiteral("/a/$vadud.mdb"));
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc file has to be included
// below it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ExportFormTest)
#include "tst_exportform.moc"
