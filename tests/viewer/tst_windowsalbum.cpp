// An album made on Windows, where letter case does not matter: its records
// name files in another case than the files on this system have. Every place
// that turns a stored name into a path finds the file, as the viewer does.

#include "album/query.h"
#include "album/vadudstate.h"
#include "f5ui.h"
#include "form1fixture.h"
#include "form1ui.h"
#include "grid/datagrid.h"
#include "picture/imagecontrol.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/dbgridformstate.h"
#include "viewer/f5mehrerezeilen.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace form1fixture;
using platform::Answer;

namespace {

enum class Ort { Start, Viewer, Listenfenster, Details };

// The record's stored name for a file below the album folder.
QList<viewerfixture::Zeile> eineZeile(const QString& gespeichert) {
    QList<viewerfixture::Zeile> rows = zeilen({QStringLiteral("2004/x.jpg")});
    rows[0].Dateiname = gespeichert;
    rows[0].DateinameKurz = gespeichert.section(QLatin1Char('\\'), -1);
    return rows;
}

// The details window once it is open, closed by F3 after step ran.
void inDenDetails(const std::function<void(viewer::F5MehrereZeilen*)>& schritt) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, schritt] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* details = qobject_cast<viewer::F5MehrereZeilen*>(w);
            if (!details || !details->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            schritt(details);
            QTest::keyClick(details, Qt::Key_F3);
            return;
        }
    });
    poll->start();
}

} // namespace

Q_DECLARE_METATYPE(Ort)

class WindowsAlbumTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;

private Q_SLOTS:
    void everyPlaceFindsTheFile_data() {
        QTest::addColumn<Ort>("ort");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("datei"); // on disk, below the album folder
        QTest::addColumn<bool>("gefunden");
        const struct {
            const char* name;
            const char* gespeichert;
            const char* datei;
            bool gefunden;
        } alben[] = {
            {"file in other case", "+:\\2004\\IMG_0001.JPG", "2004/img_0001.jpg", true},
            {"every level in other case", "+:\\URLAUB\\sommer\\Bild.jpg", "Urlaub/Sommer/bild.JPG",
             true},
            // The control: a file that is really missing is reported as such.
            {"file missing", "+:\\2004\\IMG_0002.JPG", "2004/img_0001.jpg", false},
        };
        const std::pair<Ort, const char*> orte[] = {{Ort::Start, "start-up"},
                                                    {Ort::Viewer, "viewer"},
                                                    {Ort::Listenfenster, "list window"},
                                                    {Ort::Details, "details"}};
        for (const auto& a : alben) {
            for (const auto& [ort, ortName] : orte)
                QTest::addRow("%s: %s", ortName, a.name)
                    << ort << QString::fromUtf8(a.gespeichert) << QString::fromUtf8(a.datei)
                    << a.gefunden;
        }
    }

    void everyPlaceFindsTheFile() {
        QFETCH(Ort, ort);
        QFETCH(QString, gespeichert);
        QFETCH(QString, datei);
        QFETCH(bool, gefunden);
        const QString folder = dir.filePath(QString::number(++serial));
        bild(folder, datei, QSize(40, 30));
        const QString pfad = QDir(folder).filePath(datei);

        if (ort == Ort::Start) {
            viewerfixture::makeAlbum(folder, 0);
            viewerfixture::addRows(folder, 0, eineZeile(gespeichert));
            viewerfixture::resetRun(folder, 0);
            ScriptedDialogs dialogs;
            if (!gefunden)
                dialogs.answer(Answer::Yes);
            viewer::VadudProgram program;
            program.query.Form_Load();
            QCOMPARE(program.query.startupOutcome(), album::StartupOutcome::Ready);
            // Only a missing file makes the start-up ask (M8), naming the
            // path as written.
            QCOMPARE(dialogs.shown().size(), gefunden ? 0 : 1);
            if (!gefunden)
                QVERIFY(dialogs.texts().first().contains(
                    QDir(folder).filePath(QStringLiteral("2004/IMG_0002.JPG"))));
            return;
        }

        ViewerRun run(folder, eineZeile(gespeichert));
        viewer::Form1& f = run.form1();
        ScriptedDialogs dialogs;
        if (!gefunden)
            dialogs.answer(Answer::Ok);

        switch (ort) {
        case Ort::Start:
            break;
        case Ort::Viewer:
            f.BildAnzeigen();
            QCOMPARE(dialogs.shown().size(), gefunden ? 0 : 1);
            if (gefunden) {
                QCOMPARE(album::vadud().AufgeloesterDateiname, pfad);
                QVERIFY(ui(f).Image1->isVisible());
                QVERIFY(!ui(f).Image1->picture().isNull());
            }
            break;
        case Ort::Listenfenster: {
            FakeÖffner öffner;
            viewer::DbGridForm& liste = run.program->dbGridForm;
            liste.setDateiÖffner(&öffner);
            liste.zeigeVomViewer();
            // The row becomes current as a click makes it.
            QTableView* view = liste.DBGridNeu->view();
            view->selectionModel()->setCurrentIndex(view->model()->index(0, 2),
                                                    QItemSelectionModel::ClearAndSelect);
            QCOMPARE(viewer::listenfensterModul().ZeilenDateiname, gespeichert);
            liste.btnÖffneAnwendung->click();
            QCOMPARE(dialogs.shown().size(), gefunden ? 0 : 1);
            QCOMPARE(öffner.geoeffnet, gefunden ? QStringList{pfad} : QStringList{});
            break;
        }
        case Ort::Details: {
            // The details show the name as stored; the key that closes them
            // goes on to the viewer, which shows the record again.
            QString gezeigt;
            inDenDetails([&](viewer::F5MehrereZeilen* details) {
                gezeigt = ui(*details).txtDateiname->toPlainText();
            });
            taste(f, platform::Key::F5, platform::Shift::ShiftMask);
            QCOMPARE(gezeigt, gespeichert);
            QCOMPARE(dialogs.shown().size(), gefunden ? 0 : 1);
            if (gefunden)
                QCOMPARE(album::vadud().AufgeloesterDateiname, pfad);
            break;
        }
        }
    }
};

QTEST_MAIN(WindowsAlbumTest)
#include "tst_windowsalbum.moc"
