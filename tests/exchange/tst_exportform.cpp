// The export window: its start state, its two commands with their end
// texts, the date buttons, cancel, and the refusals of the hand-over mode.
#include "exchangefixture.h"
#include "nonroot.h"
#include "scripteddialogs.h"

#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "exchange/dragfeld.h"
#include "exchange/exportform.h"
#include "jet/recordset.h"
#include "region/region.h"
#include "settings/module1.h"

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

class ExportFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString app, ziel;
    std::unique_ptr<exchangefixture::Ergebnis> ergebnis;
    bool unload = false;
    bool fenstermodus = true;
    QStringList titel;
    QDate gepickt;

    std::unique_ptr<ExportForm> fenster() {
        exchange::Anbindung a;
        a.album = {app, 0, nullptr};
        a.fenstermodus = [this] { return fenstermodus; };
        a.ergebnismenge = [this] { return ergebnis ? ergebnis->rs.get() : nullptr; };
        a.blnUnloadExportForm = &unload;
        a.datumWaehlen = [this] { album::vadud().GewaehltesDatum = QDateTime(gepickt, QTime()); };
        a.fensterTitel = [this] { return titel; };
        auto form = std::make_unique<ExportForm>(std::move(a));
        // The folder dialog confirms the test's target folder.
        form->setZielVerzeichnisDialog([f = form.get(), this] { f->ZielVerzeichnis = ziel; });
        form->Form_Load();
        return form;
    }

    void albumMitDateien() {
        exchangefixture::album(app, {datensatz("2004/a.jpg", 2004, true), datensatz("2004/b.jpg"),
                                     datensatz("2005/c.jpg", 2005, true)});
        ergebnis = std::make_unique<exchangefixture::Ergebnis>(
            app, QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 2004 ORDER BY Dateiname"));
    }

    QVariantList exportierte() {
        return exchangefixture::spalte(album::exportDatenbankPfad(app),
                                       QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY "
                                                      "Dateiname"));
    }

private Q_SLOTS:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        app = tmp->filePath(QStringLiteral("album"));
        ziel = tmp->filePath(QStringLiteral("ziel"));
        QDir().mkpath(ziel);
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
        QVERIFY(form->OptInsZielverzeichnis->isChecked());
        QVERIFY(!form->CheckVadud->isChecked() && !form->CheckDatenbank->isChecked());
        QVERIFY(form->btnKopierealleVadud->isEnabled() && form->btnMerkerSpalte->isEnabled());
        QVERIFY(form->txtZielVerzeichnis->isHidden() && form->txtDatenbank->isHidden());
        QVERIFY(form->Frame4->isHidden() && form->btnExportVorbereiten->isHidden());
        QVERIFY(form->txtDragDropDatenbank->isHidden() && form->Label8->isHidden());
        QCOMPARE(form->txtDragDropDatenbank->text(),
                 QDir::toNativeSeparators(album::exportDatenbankPfad(app)));
        QCOMPARE(form->txtDatumVon->text(), settings::text(1110));
        QVERIFY(!form->btnDatumVon->isEnabled());
        QCOMPARE(form->OptInAndereAnwendung->text(), settings::text(3055));
    }

    void readOnlyAlbumDisablesTheMarkedCommand() {
        albumMitDateien();
        album::vadud().Lesemodus = true;
        auto form = fenster();
        QVERIFY(!form->btnMerkerSpalte->isEnabled());
        QVERIFY(form->btnKopierealleVadud->isEnabled());
    }

    void aCommandWithoutATickSaysSo() {
        albumMitDateien();
        auto form = fenster();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        form->btnKopierealleVadud->click();
        form->btnMerkerSpalte->click();
        QCOMPARE(dialogs.texts(), (QStringList{settings::text(2020), settings::text(2020)}));
        QVERIFY(form->isVisible());
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
    }

    // Only the database: the question, No leaves all as it was, Yes fills
    // it, copies nothing, and ends with "Fertig".
    void theDatabaseAloneIsAskedFor() {
        albumMitDateien();
        auto form = fenster();
        form->CheckDatenbank->setChecked(true);
        QVERIFY(form->txtDatenbank->isVisible());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::No);
        form->btnKopierealleVadud->click();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::YesNo);
        QCOMPARE(dialogs.shown().first().defaultButton, 2);
        QCOMPARE(dialogs.texts().first(), settings::text(2021));
        QVERIFY(form->isVisible());
        QCOMPARE(exportierte().size(), 3); // as compacted

        dialogs.answer(Answer::Yes).answer(Answer::Ok);
        form->btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts().last(), settings::text(2022));
        QCOMPARE(form->lblArbeitsfortschritt->text(), settings::text(1007));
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
        form->CheckVadud->setChecked(true);
        QVERIFY(form->txtZielVerzeichnis->isVisible());
        QCOMPARE(form->txtZielVerzeichnis->text(), QDir::toNativeSeparators(ziel));
        form->CheckDatenbank->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        (markiert ? form->btnMerkerSpalte : form->btnKopierealleVadud)->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2022)});
        QCOMPARE(exchangefixture::dateien(ziel), dateien);
        QVariantList erwartet;
        for (const QString& d : dateien)
            erwartet << QString(QStringLiteral("+:\\") + QString(d).replace(u'/', u'\\'));
        QCOMPARE(exportierte(), erwartet);
        QCOMPARE(form->txtDatenmenge->text(), QLocale().toString(2000));
        QVERIFY(!form->isVisible());
        QCOMPARE(ergebnis->rs->isEOF(), !markiert);
    }

    // A skipped file is no "Fertig": the end text names the skipped records.
    void skippedFilesGiveAnHonestEndText() {
        albumMitDateien();
        QFile::remove(QDir(app).filePath(QStringLiteral("2004/a.jpg")));
        auto form = fenster();
        form->CheckVadud->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        form->btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts().size(), 2);
        QCOMPARE(dialogs.texts().last(), settings::text(2233) + platform::CrLf +
                                             settings::text(2234) + QStringLiteral("1"));
        QCOMPARE(form->lblArbeitsfortschritt->text(), settings::text(2235));
        QCOMPARE(exchangefixture::dateien(ziel), QStringList{"2004/b.jpg"});
        QVERIFY(!dialogs.ended());
    }

    // A fill that failed is no "Fertig" either; the copy still runs.
    void aFailedFillGivesAnHonestEndText() {
        albumMitDateien();
        QFile::remove(album::exportDatenbankPfad(app));
        auto form = fenster();
        form->CheckVadud->setChecked(true);
        form->CheckDatenbank->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok).answer(Answer::Ok);
        form->btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts().last(), settings::text(2233));
        QCOMPARE(form->lblArbeitsfortschritt->text(), settings::text(2235));
        QCOMPARE(exchangefixture::dateien(ziel), (QStringList{"2004/a.jpg", "2004/b.jpg"}));
    }

    // Cancel during the fill: the window goes out of sight at once, the fill
    // stops after the batch in progress (here both records), no file is
    // copied, and the command ends as cancelled.
    void cancelDuringTheFill() {
        albumMitDateien();
        auto form = fenster();
        form->CheckVadud->setChecked(true);
        form->CheckDatenbank->setChecked(true);
        QTimer::singleShot(0, form->btnAbbrechen, &QPushButton::click);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->btnKopierealleVadud->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2221)});
        QCOMPARE(form->lblArbeitsfortschritt->text(), settings::text(2220));
        QVERIFY(form->Abgebrochen);
        QVERIFY(!form->isVisible());
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
        QCOMPARE(exportierte().size(), 2);
    }

    void cancellingTheFolderDialogClearsTheBox() {
        albumMitDateien();
        auto form = fenster();
        form->setZielVerzeichnisDialog([this] { unload = true; });
        form->CheckVadud->setChecked(true);
        QVERIFY(!form->CheckVadud->isChecked());
        QVERIFY(form->txtZielVerzeichnis->isHidden());
        QVERIFY(!form->btnKopierealleVadud->isEnabled());
        // Without a folder ever confirmed the box does not stay ticked.
        unload = false;
        form->setZielVerzeichnisDialog([] {});
        form->CheckVadud->setChecked(true);
        QVERIFY(!form->CheckVadud->isChecked());
    }

    // The date buttons: equal dates are taken, a wrong order is refused.
    void theDateButtonsKeepTheOrder() {
        albumMitDateien();
        auto form = fenster();
        form->optDatumEinbeziehen->setChecked(true);
        const QString heute = platform::shortDateText(QDate::currentDate());
        QCOMPARE(form->txtDatumVon->text(), heute);
        QVERIFY(form->btnDatumVon->isEnabled() && form->btnDatumBis->isEnabled());
        ScriptedDialogs dialogs;
        gepickt = QDate::currentDate().addDays(1);
        dialogs.answer(Answer::Ok);
        form->btnDatumVon->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2018)});
        QCOMPARE(dialogs.shown().first().title, settings::text(2019));
        QCOMPARE(form->txtDatumVon->text(), heute);
        form->btnDatumBis->click();
        QCOMPARE(form->txtDatumBis->text(), platform::shortDateText(gepickt));
        form->btnDatumVon->click();
        QCOMPARE(form->txtDatumVon->text(), platform::shortDateText(gepickt));
        form->optDatumNichtEinbeziehen->setChecked(true);
        QCOMPARE(form->txtDatumBis->text(), settings::text(1110));
        QVERIFY(!form->btnDatumBis->isEnabled());
    }

    // The hand-over mode is refused with the reason, and the window goes
    // back to the target-folder mode.
    void theHandOverIsRefused_data() {
        QTest::addColumn<bool>("modus");
        QTest::addColumn<QStringList>("fenster");
        QTest::addColumn<QString>("meldung");
        const QString eigenes = QStringLiteral("Lumivo-/album/eins");
        QTest::newRow("one copy alone")
            << true << QStringList{eigenes, QStringLiteral("lumivo-x")}
            << settings::text(3072) + platform::CrLf + settings::text(3059);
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
        auto form = this->fenster();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->OptInAndereAnwendung->setChecked(true);
        QCOMPARE(dialogs.texts(), QStringList{meldung});
        QVERIFY(form->OptInsZielverzeichnis->isChecked());
        QVERIFY(form->CheckVadud->isVisible() && form->Frame4->isHidden());
    }

    void theHandOverModeWithASecondCopy_data() {
        QTest::addColumn<QStringList>("fenster");
        QTest::newRow("two") << QStringList{"Lumivo-/a", "Lumivo-/b", "lumivo-/c"};
        QTest::newRow("three") << QStringList{"Lumivo-/a", "Lumivo-", "Lumivo-/c"};
    }
    void theHandOverModeWithASecondCopy() {
        QFETCH(QStringList, fenster);
        albumMitDateien();
        titel = fenster;
        auto form = this->fenster();
        form->OptInAndereAnwendung->setChecked(true);
        QVERIFY(form->Frame4->isVisible() && form->btnExportVorbereiten->isVisible());
        QVERIFY(form->CheckVadud->isHidden() && form->btnKopierealleVadud->isHidden());
        QVERIFY(form->txtDragDropDatenbank->isHidden());

        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->btnExportVorbereiten->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(3068)});
        QCOMPARE(form->lblArbeitsfortschritt->text(), settings::text(1007));
        QVERIFY(form->txtDragDropDatenbank->isVisible() && form->isVisible());
        QCOMPARE(exportierte().size(), 2);
        form->OptInsZielverzeichnis->setChecked(true);
        QVERIFY(form->txtDragDropDatenbank->isHidden() && form->CheckVadud->isVisible());
    }

    // A fill that fails leaves the drag source hidden.
    void aFailedPreparationOffersNothing() {
        albumMitDateien();
        titel << titel.first();
        QFile::remove(album::exportDatenbankPfad(app));
        auto form = fenster();
        form->OptInAndereAnwendung->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->btnExportVorbereiten->click();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(settings::text(2023)));
        QVERIFY(form->txtDragDropDatenbank->isHidden());
        QCOMPARE(form->lblArbeitsfortschritt->text(), settings::text(2235));
    }

    // A write-protected export database refuses the database box and the
    // hand-over (as a user: root writes anyway).
    void aWriteProtectedExportDatabase() {
        albumMitDateien();
        ergebnis.reset();
        QVERIFY(::chmod(QFile::encodeName(app).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(tmp->path()).constData(), 0777) == 0);
        const QString db = album::exportDatenbankPfad(app);
        QVERIFY(::chmod(QFile::encodeName(db).constData(), 0444) == 0);
        const int fehler = runAsNonRoot([&] {
            titel << titel.first();
            auto form = fenster();
            ScriptedDialogs dialogs;
            dialogs.answer(Answer::Ok).answer(Answer::Ok);
            form->CheckDatenbank->setChecked(true);
            form->OptInAndereAnwendung->setChecked(true);
            const QString pfad = QDir::toNativeSeparators(db) + platform::CrLf;
            if (dialogs.texts() !=
                QStringList{pfad + settings::text(2224), pfad + settings::text(2222)})
                return 1;
            if (form->CheckDatenbank->isChecked() || !form->OptInsZielverzeichnis->isChecked())
                return 2;
            return 0;
        });
        QCOMPARE(fehler, 0);
    }

    void theDragSourceOffersThePathAsText() {
        std::unique_ptr<QMimeData> daten(
            exchange::DragFeld::dragDaten(QStringLiteral("/a/$vadud.mdb")));
        QCOMPARE(daten->formats(), QStringList{"text/plain"});
        QCOMPARE(daten->text(), QStringLiteral("/a/$vadud.mdb"));
    }
};

QTEST_MAIN(ExportFormTest)
#include "tst_exportform.moc"
