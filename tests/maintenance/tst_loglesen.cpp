// The check log viewer: its buttons by the check that wrote the log, the
// log's text, a log that cannot be read, the click on the result note that
// shows it, and the right click that opens a marked file (never a program).

#include "pruvexfixture.h"

#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/prueflog.h"
#include "maintenance/pruefrahmen.h"
#include "openwith/dateinameoeffnen.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace pruvexfixture;
using platform::Answer;

namespace {

// The desktop's hand-over as a test sees it.
struct AufgezeichneterÖffner final : openwith::DateiÖffner {
    // Collects the paths in call order, also when the opening is set to fail, so a test can tell a
    // refused file (empty list) from one the desktop was asked for in vain.
    QStringList geoeffnet;
    bool gelingt = true;
    bool oeffnen(const QString& pfad) override {
        geoeffnet << pfad;
        return gelingt;
    }
};

// QVERIFY returns from this helper only: when the file cannot be opened the test is marked as
// failed, but the calling test function runs on.
void schreibe(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Each test that needs a form calls starte first, then pruefe to get a log, and only then builds
// its viewer, which finds that log through the same form.
class LoglesenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;

    // This and the two accessors below dereference m_lauf, which is null until starte has run and
    // again after cleanup.
    QString folder() const { return m_lauf->folder(); }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    void starte() {
        m_lauf = std::make_unique<GeladenerLauf>();
        QVERIFY(m_lauf->geladen);
    }

    // A run of check `name` that reports the files `dateien` missing.
    void pruefe(const QString& name, const QStringList& dateien) {
        maintenance::Form1& f = form();
        // Built on the form's own report and album, so the log it writes is the one a viewer made
        // from this form will load.
        maintenance::PrüfRahmen rahmen(f.bericht(), f.album());
        rahmen.beginnen(name);
        QVERIFY(rahmen.logÖffnen());
        // Incremented before use, so the first file is reported as record 1, the number the text
        // check expects after "DatensatzNr.".
        long nummer = 0;
        for (const QString& datei : dateien) {
            // LogDateiFehlt is given only the number; the file name reaches the log through this
            // field, so it has to be set before each call.
            f.bericht().PrüfDateiname = datei;
            f.bericht().LogDateiFehlt(++nummer);
        }
        // The log is ended here, before any viewer tries to read it.
        rahmen.logBeenden();
    }

private Q_SLOTS:
    // Runs after each data row, failed ones included. The viewers are locals of the test
    // functions, so they are gone before the form they refer to is destroyed.
    void cleanup() { m_lauf.reset(); }

    void theButtonsOfTheCheckThatWroteTheLog_data() {
        QTest::addColumn<QString>("name");
        // The distance is in twips, counted upwards from the window's bottom edge: 1400, 1040 and
        // 680 are steps of 360 twips, a quarter of an inch. The topmost button comes first in each
        // list, which the check of the log's lower edge relies on.
        QTest::addColumn<QStringList>("buttons"); // "name:distance from the height"
        QTest::newRow("check 1") << t(1443)
                                 << QStringList{"btnPrüfen1ÜberflüssigeLöschen:1040",
                                                "btnAbbrechen:680"};
        QTest::newRow("check 2") << t(1444)
                                 << QStringList{"btnPrüfen2Dateienverschieben:1040",
                                                "btnAbbrechen:680"};
        QTest::newRow("check 3") << t(1459)
                                 << QStringList{"btnÜberflüssigeLöschen:1400",
                                                "btnGefundeneAufnehmen:1040", "btnAbbrechen:680"};
        QTest::newRow("check 4") << t(1360) << QStringList{"btnAbbrechen:680"};
        QTest::newRow("check 5") << t(1436) << QStringList{"btnAbbrechen:680"};
        // The name is compared exactly.
        QTest::newRow("PRÜFEN1") << t(1443).toUpper() << QStringList{"btnAbbrechen:680"};
    }
    // Writes a log under the row's check name, loads it, and compares which buttons are shown and
    // where they stand, then the log's geometry and its text.
    void theButtonsOfTheCheckThatWroteTheLog() {
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        starte();
        // The umlaut makes the text comparison further down cover the log's encoding too, in
        // writing as well as in reading.
        pruefe(name, {QStringLiteral("+:\\2004\\M\u00fcnchen.jpg")});

        maintenance::LogLesen viewer(form());
        QVERIFY(viewer.Form_Load());
        viewer.show();
        // Positions and sizes are compared only once the window is on screen, when its final
        // height is known.
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QCOMPARE(viewer.windowTitle(), t(1337));
        QCOMPARE(viewer.pos(), QPoint(0, 0));
        QCOMPARE(viewer.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
        QCOMPARE(viewer.btnGefundeneAufnehmen->text(), t(1340));
        QCOMPARE(viewer.btnPrüfen2Dateienverschieben->toolTip(), t(1430));

        // Tops measured from the window's height, in twips.
        const double hoehe = platform::pixelsToTwipsY(viewer.height());
        QStringList shown;
        for (QPushButton* button : viewer.findChildren<QPushButton*>()) {
            // Asks whether the button itself is hidden within the viewer. The search also returns
            // hidden buttons, so the ones belonging to other checks must be left out here.
            if (button->isVisibleTo(&viewer))
                shown << button->objectName();
        }
        QStringList expected;
        for (const QString& b : buttons) {
            // Splits at the colon: "btnAbbrechen:680" gives the name btnAbbrechen here and the
            // distance 680 in the position check.
            const QString name = b.section(u':', 0, 0);
            expected << name;
            const auto* button = viewer.findChild<QPushButton*>(name);
            // With a height of 9000 twips, btnAbbrechen is expected at 9000 - 680 = 8320 twips
            // from the top, converted to pixels.
            QCOMPARE(button->y(),
                     platform::twipsToPixelsY(int(hoehe) - b.section(u':', 1).toInt()));
            QCOMPARE(button->x(), platform::twipsToPixelsX(2880));
            // As designed, or wide enough for the longest caption.
            QVERIFY(button->width() >= platform::twipsToPixelsX(4935));
            QVERIFY(button->width() >= button->sizeHint().width());
            QCOMPARE(button->width(), viewer.btnAbbrechen->width());
        }
        // The search returns the buttons in the order of the object tree, the row lists them from
        // top to bottom. Sorting both leaves only the question of whether the same buttons are
        // there.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        // The log above them, the width of the window.
        QCOMPARE(viewer.RichTextBox1->width(),
                 platform::twipsToPixelsX(platform::pixelsToTwipsX(viewer.width()) - 200));
        // The row's first button is the highest one, so a log ending above it is clear of the
        // others as well.
        QVERIFY(viewer.RichTextBox1->geometry().bottom() <
                viewer.findChild<QPushButton*>(buttons.first().section(u':', 0, 0))->y());

        // The log as it was written, read the same way.
        const QString text = viewer.RichTextBox1->toPlainText();
        // Only the end is compared, because the text that starts the log is not fixed by this
        // test.
        QVERIFY2(text.endsWith(QStringLiteral(
                     "\n\nDatensatzNr. 1 Die Datei  +:\\2004\\M\u00fcnchen.jpg   ist "
                     "nicht vorhanden\n")),
                 qPrintable(text));
        QVERIFY(viewer.RichTextBox1->isReadOnly());
        QVERIFY(script().shown().isEmpty());

        viewer.btnAbbrechen->click();
        QVERIFY(!viewer.isVisible());
    }

    void aLogThatCannotBeReadKeepsTheViewerAway() {
        starte();
        pruefe(t(1443), {QStringLiteral("+:\\a.jpg")});
        const QString log = maintenance::prüflogPfad(folder());
        // Checking the removal also proves that the check had written a log at this path;
        // otherwise the failed load would say nothing.
        QVERIFY(QFile::remove(log));
        maintenance::LogLesen viewer(form());
        // Queued before the load, since the message comes up inside Form_Load and takes its answer
        // from the script.
        script().answer(Answer::Ok);
        QVERIFY(!viewer.Form_Load());
        QCOMPARE(script().texts(), QStringList{log + QLatin1Char(' ') + t(1372)});
        QCOMPARE(script().shown().first().icon, platform::Icon::None);
        QVERIFY(!script().ended());
    }

    void theResultNoteShowsTheLog_data() {
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<bool>("duplikate");
        QTest::addColumn<bool>("hochkommas");
        // True only for findings without either grid flag: each of the two flags alone is enough
        // to keep the log viewer away.
        QTest::addColumn<bool>("shown");
        QTest::newRow("after findings") << true << false << false << true;
        QTest::newRow("no findings") << false << false << false << false;
        QTest::newRow("check D's result in the grid") << true << true << false << false;
        QTest::newRow("check H's result in the grid") << true << false << true << false;
    }
    void theResultNoteShowsTheLog() {
        QFETCH(bool, fehler);
        QFETCH(bool, duplikate);
        QFETCH(bool, hochkommas);
        QFETCH(bool, shown);
        starte();
        // A readable log exists in every row, so where no viewer appears the flags are the reason
        // and not a missing log.
        pruefe(t(1443), {QStringLiteral("+:\\a.jpg")});
        maintenance::Form1& f = form();
        // Set after the check, so that the row's values replace whatever the check left in the
        // report and the state.
        f.bericht().FehlerGefunden = fehler;
        f.zustand().DuplikateAngezeigt = duplikate;
        f.zustand().HochkommasAngezeigt = hochkommas;
        // The click works whatever the note shows.
        steuer(f).lblFehler->clear();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Has to exist before the click, because a modal window opens while the click is still
        // being handled.
        ModalWatcher watcher;
        QTest::mouseClick(steuer(f).lblFehler, Qt::LeftButton);
        QCOMPARE(watcher.shown, shown ? QStringList{"LogLesen"} : QStringList());
        QVERIFY(f.isVisible());
    }

    void aRightClickOpensTheMarkedFile_data() {
        QTest::addColumn<QString>("markiert");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("gelingt");      // the desktop starts an application
        QTest::addColumn<QString>("geoeffnet"); // below the folder; "-": nothing
        // A message with "-" as the path means the file was refused before the desktop was asked;
        // a message with a path means the desktop was asked and failed.
        QTest::addColumn<bool>("meldung");
        const int rechts = int(Qt::RightButton), links = int(Qt::LeftButton);
        QTest::newRow("a stored name")
            << "+:\\2004\\Bild.jpg" << rechts << true << "/2004/Bild.jpg" << false;
        QTest::newRow("a full path")
            << "@/2004/Bild.jpg" << rechts << true << "/2004/Bild.jpg" << false;
        QTest::newRow("a left click") << "+:\\2004\\Bild.jpg" << links << true << "-" << false;
        QTest::newRow("nothing marked") << "" << rechts << true << "-" << false;
        QTest::newRow("a missing file") << "+:\\2004\\fehlt.jpg" << rechts << true << "-" << true;
        QTest::newRow("no application for .xyz")
            << "+:\\2004\\Bild.xyz" << rechts << true << "-" << true;
        QTest::newRow("a program is never started")
            << "+:\\2004\\start.sh" << rechts << true << "-" << true;
        QTest::newRow("a folder") << "+:\\2004" << rechts << true << "-" << true;
        QTest::newRow("the desktop cannot open it")
            << "+:\\2004\\Bild.jpg" << rechts << false << "/2004/Bild.jpg" << true;
    }
    void aRightClickOpensTheMarkedFile() {
        QFETCH(QString, markiert);
        QFETCH(int, button);
        QFETCH(bool, gelingt);
        QFETCH(QString, geoeffnet);
        QFETCH(bool, meldung);
        starte();
        // Done before the log is written, because the same text must later be found in the log to
        // be marked.
        markiert.replace(QLatin1Char('@'), folder());
        QDir().mkpath(folder() + QStringLiteral("/2004"));
        schreibe(folder() + QStringLiteral("/2004/Bild.jpg"), "\xff\xd8\xff\xe0 picture");
        schreibe(folder() + QStringLiteral("/2004/Bild.xyz"), "data");
        schreibe(folder() + QStringLiteral("/2004/start.sh"), "#!/bin/sh\necho hi\n");
        // Made executable, so the refusal is tested on a script that really could be run.
        QFile::setPermissions(folder() + QStringLiteral("/2004/start.sh"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The marked name goes into the log as a missing file whether it exists or not, since
        // pruefe reports what it is given. With nothing marked, a stand-by name still gives the
        // log an entry.
        pruefe(t(1436), {markiert.isEmpty() ? QStringLiteral("+:\\x.jpg") : markiert});

        maintenance::LogLesen viewer(form());
        AufgezeichneterÖffner öffner;
        öffner.gelingt = gelingt;
        // Set before any click, so that the test does not start a real application.
        viewer.setDateiÖffner(&öffner);
        QVERIFY(viewer.Form_Load());
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        if (!markiert.isEmpty()) {
            // The returned cursor has the match selected, and setting it on the text box makes
            // that match the marking. A text that is not found gives a null cursor.
            const QTextCursor fund = viewer.RichTextBox1->document()->find(markiert);
            QVERIFY(!fund.isNull());
            viewer.RichTextBox1->setTextCursor(fund);
        }
        if (meldung)
            script().answer(Answer::Ok);
        // Sent to the viewport, where a scrolling text box receives its mouse events. The spot
        // lies near the corner: the marking decides which file is opened, not the place clicked.
        QTest::mousePress(viewer.RichTextBox1->viewport(), Qt::MouseButton(button), {},
                          QPoint(5, 5));
        QTest::mouseRelease(viewer.RichTextBox1->viewport(), Qt::MouseButton(button), {},
                            QPoint(5, 5));

        const QString pfad = folder() + (geoeffnet == QLatin1String("-") ? QString() : geoeffnet);
        // Comparing the whole list also shows that press and release together open the file once,
        // not twice.
        QCOMPARE(öffner.geoeffnet,
                 geoeffnet == QLatin1String("-") ? QStringList() : QStringList{pfad});
        QCOMPARE(script().shown().size(), meldung ? 1 : 0);
        if (meldung) {
            const QString aufgelöst = maintenance::LogLesen::markierterPfad(markiert, folder());
            const QStringList zeilen = script().texts().first().split(crlf);
            // The line with the ending takes the last three characters of the marking, whatever
            // they are: "jpg" for Bild.jpg, ".sh" for start.sh and "004" for the folder +:\2004.
            QCOMPARE(zeilen, QStringList({t(1375), aufgelöst, t(1376), QString(), t(1377),
                                          QString(), t(1378), t(1379) + markiert.right(3) + t(1380),
                                          t(2012), t(2013)}));
            QCOMPARE(script().shown().first().icon, platform::Icon::None);
        }
        // The right button keeps the marking; the viewer stays.
        if (button == int(Qt::RightButton))
            QCOMPARE(viewer.RichTextBox1->textCursor().selectedText(), markiert);
        QVERIFY(viewer.isVisible());
    }

    void theMarkedPath_data() {
        QTest::addColumn<QString>("markiert");
        QTest::addColumn<QString>("pfad");
        QTest::newRow("stored name") << "+:\\2004\\Bild.jpg"
                                     << "@/2004/Bild.jpg";
        // Blanks picked up at either end of a marking are dropped before the "+:" is replaced by
        // the album's folder.
        QTest::newRow("blanks around it") << " +:\\2004\\Bild.jpg  "
                                          << "@/2004/Bild.jpg";
        QTest::newRow("full path") << "/tmp/x/Bild.jpg"
                                   << "/tmp/x/Bild.jpg";
    }
    // markierterPfad is static and takes the folder as an argument, so no run is loaded here:
    // "+:\2004\Bild.jpg" with "/album" gives "/album/2004/Bild.jpg", and a full path comes back
    // unchanged.
    void theMarkedPath() {
        QFETCH(QString, markiert);
        QFETCH(QString, pfad);
        QCOMPARE(maintenance::LogLesen::markierterPfad(markiert, QStringLiteral("/album")),
                 QString(pfad).replace(QLatin1Char('@'), QStringLiteral("/album")));
    }
};

// Supplies main with the application object the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(LoglesenTest)
#include "tst_loglesen.moc"
