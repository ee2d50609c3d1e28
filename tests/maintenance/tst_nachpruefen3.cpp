// The follow-ups of check 3: deleting surplus files (the question with their
// count, the trash, write-protected files, files gone or given a record
// since) and handing them to the record generation.

#include "fensterui.h"
#include "modalhilfe.h"
#include "pruvexfixture.h"

#include "jet/database.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/nachpruefen3fenster.h"
#include "maintenance/ueberfluessigeloeschung.h"
#include "nonroot.h"
#include "scopedenv.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace pruvexfixture;
using platform::Answer;

namespace {

void datei(const QString& pfad) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile file(pfad);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(pfad));
    file.write("x");
}

QStringList einträge(const QListWidget& liste) {
    QStringList namen;
    for (int i = 0; i < liste.count(); ++i)
        namen << liste.item(i)->text();
    return namen;
}

void markiere(QListWidget& liste, const QList<int>& zeilen) {
    liste.clearSelection();
    for (int zeile : zeilen)
        liste.item(zeile)->setSelected(true);
}

} // namespace

class NachPruefen3Test : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;
    std::unique_ptr<ScopedEnv> m_daten;
    QTemporaryDir m_papierkorb;

    QString folder() const { return m_lauf->folder(); }
    QString pfad(const QString& relativ) const { return folder() + QLatin1Char('/') + relativ; }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }
    QString imPapierkorb(const QString& name) const {
        return m_papierkorb.path() + QStringLiteral("/Trash/files/") + name;
    }

    // A window after check 3 found the surplus files (relative paths).
    void starte(const QStringList& überflüssig) {
        m_lauf = std::make_unique<GeladenerLauf>();
        QVERIFY(m_lauf->geladen);
        for (const QString& name : überflüssig)
            datei(pfad(name));
        steuer(form()).btnPrüfen3->click();
        QCOMPARE(form().bericht().lstNachPrüfen3Löschen.size(), überflüssig.size());
    }

private Q_SLOTS:
    void init() {
        // The trash of the test's own.
        m_daten =
            std::make_unique<ScopedEnv>("XDG_DATA_HOME", QFile::encodeName(m_papierkorb.path()));
    }
    void cleanup() {
        m_lauf.reset();
        m_daten.reset();
    }

    void theDeleteWindow() {
        starte({QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
        maintenance::NachPrüfen3Löschen fenster(form());
        QCOMPARE(fenster.windowTitle(), t(1343));
        QCOMPARE(folgeUi(fenster).btnLöschen->text(), t(1344));
        QCOMPARE(folgeUi(fenster).btnLöschen->toolTip(), t(1432));
        QCOMPARE(folgeUi(fenster).btnAbbrechen->text(), t(3013));
        QCOMPARE(einträge(*folgeUi(fenster).lstZusätzlicheDateien),
                 (QStringList{"+:\\b.jpg", "+:\\c.jpg"}));
        QCOMPARE(folgeUi(fenster).lstZusätzlicheDateien->currentRow(), 0);
        QCOMPARE(folgeUi(fenster).lstZusätzlicheDateien->selectionMode(),
                 QAbstractItemView::ExtendedSelection);
    }

    // Nothing selected: no question, nothing deleted, the list as it was; the
    // result note is cleared all the same.
    void nothingSelected() {
        starte({QStringLiteral("b.jpg")});
        maintenance::NachPrüfen3Löschen fenster(form());
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {});
        folgeUi(fenster).btnLöschen->click();
        QVERIFY(script().shown().isEmpty());
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("b.jpg"))));
        QCOMPARE(form().bericht().lstNachPrüfen3Löschen, QStringList{"+:\\b.jpg"});
        QCOMPARE(folgeUi(fenster).lstZusätzlicheDateien->count(), 1);
        QVERIFY(!form().bericht().FehlerGefunden);
        QVERIFY(steuer(form()).lblFehler->text().isEmpty());
    }

    // The question names the count, No is preselected; No leaves everything
    // as it was, Yes puts the files into the trash and out of the list.
    void theQuestionBeforeDeleting_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void theQuestionBeforeDeleting() {
        QFETCH(bool, ja);
        starte({QStringLiteral("b.jpg"), QStringLiteral("2005/c.gif"), QStringLiteral("d.bmp")});
        maintenance::NachPrüfen3Löschen fenster(form());
        // In walk order: the root's files, then the folder's.
        const QStringList alle{"+:\\b.jpg", "+:\\d.bmp", "+:\\2005\\c.gif"};
        QCOMPARE(einträge(*folgeUi(fenster).lstZusätzlicheDateien), alle);
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0, 1});
        const QString lblVorher = steuer(form()).lblFehler->text();
        script().answer(ja ? Answer::Yes : Answer::No);
        folgeUi(fenster).btnLöschen->click();

        QCOMPARE(script().shown().size(), 1);
        const ScriptedDialogs::Shown& frage = script().shown().first();
        QCOMPARE(frage.text, t(1580) + QStringLiteral("2"));
        QCOMPARE(frage.buttons, platform::Buttons::YesNo);
        QCOMPARE(frage.defaultButton, 2);
        if (!ja) {
            for (const char* name : {"b.jpg", "2005/c.gif", "d.bmp"})
                QVERIFY(QFileInfo::exists(pfad(QLatin1String(name))));
            QCOMPARE(einträge(*folgeUi(fenster).lstZusätzlicheDateien), alle);
            QCOMPARE(form().bericht().lstNachPrüfen3Löschen, alle);
            QVERIFY(form().bericht().FehlerGefunden);
            QCOMPARE(steuer(form()).lblFehler->text(), lblVorher);
            return;
        }
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("b.jpg"))));
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("d.bmp"))));
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("2005/c.gif"))));
        QVERIFY(QFileInfo::exists(imPapierkorb(QStringLiteral("b.jpg"))));
        QVERIFY(QFileInfo::exists(imPapierkorb(QStringLiteral("d.bmp"))));
        QCOMPARE(einträge(*folgeUi(fenster).lstZusätzlicheDateien), QStringList{"+:\\2005\\c.gif"});
        QCOMPARE(form().bericht().lstNachPrüfen3Löschen, QStringList{"+:\\2005\\c.gif"});
        // The adopt list keeps them until check 3 runs again.
        QCOMPARE(form().bericht().lstNachPrüfen3Aufnehmen, alle);
        QVERIFY(!form().bericht().FehlerGefunden);
        QVERIFY(steuer(form()).lblFehler->text().isEmpty());
    }

    // Files without write permission stay where they are: one notice for
    // all of them in one showing, and they leave the list anyway. A file gone
    // meanwhile leaves the list without a word.
    void writeProtectedAndVanishedFiles() {
        starte({QStringLiteral("a1.jpg"), QStringLiteral("a2.jpg"), QStringLiteral("a3.jpg"),
                QStringLiteral("a4.jpg")});
        for (const char* name : {"a1.jpg", "a3.jpg"})
            QVERIFY(QFile::setPermissions(pfad(QLatin1String(name)),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::remove(pfad(QStringLiteral("a2.jpg"))));
        maintenance::NachPrüfen3Löschen fenster(form());
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0, 1, 2, 3});
        script().answer(Answer::Yes).answer(Answer::Ok);
        folgeUi(fenster).btnLöschen->click();

        QCOMPARE(script().shown().size(), 2);
        QCOMPARE(script().shown()[1].text,
                 t(1411) + crlf + t(1412) + crlf + t(1413) + crlf + t(1414) + crlf + t(2094));
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("a1.jpg"))));
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("a3.jpg"))));
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("a4.jpg"))));
        QVERIFY(folgeUi(fenster).lstZusätzlicheDateien->count() == 0);
        QVERIFY(form().bericht().lstNachPrüfen3Löschen.isEmpty());

        // Within the same showing the notice is not repeated; cancelling
        // ends the showing.
        form().bericht().lstNachPrüfen3Löschen = QStringList{"+:\\a1.jpg"};
        fenster.ListeZeigen();
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0});
        script().answer(Answer::Yes);
        folgeUi(fenster).btnLöschen->click();
        QCOMPARE(script().shown().size(), 3);
        folgeUi(fenster).btnAbbrechen->click();
        QVERIFY(!fenster.SchreibgeschütztGemeldet);
    }

    // The deletion without its window, over files whose fates differ: each
    // one dealt with leaves the list in the order given, the write-protected
    // notice comes once and sets the window's flag (and not at all when the
    // flag is set already), a name outside the album is named at once, and a
    // file that got a record since waits for the closing message.
    void theDeletionOverFilesOfEveryFate() {
        starte({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                QStringLiteral("d.jpg"), QStringLiteral("2005/e.jpg")});
        startupfixture::addRecords(folder(), 0,
                                   {startupfixture::record(2005, QStringLiteral("e.jpg"))});
        for (const char* name : {"b.jpg", "d.jpg"})
            QVERIFY(QFile::setPermissions(pfad(QLatin1String(name)),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::remove(pfad(QStringLiteral("c.jpg"))));
        const QString draussen = QStringLiteral("+:\\..\\draussen.jpg");
        const QStringList namen{"+:\\a.jpg", "+:\\b.jpg", draussen,
                                "+:\\c.jpg", "+:\\d.jpg", "+:\\2005\\e.jpg"};
        for (const bool schonGemeldet : {false, true}) {
            script().answer(Answer::Ok).answer(Answer::Ok);
            if (!schonGemeldet)
                script().answer(Answer::Ok);
            const qsizetype vorher = script().shown().size();
            bool gemeldet = schonGemeldet;
            QStringList entfernt;
            maintenance::ÜberflüssigeLöschung löschung(form().album(), gemeldet);
            const auto ende =
                löschung.löschen(namen, [&](const QString& name) { entfernt << name; });
            QCOMPARE(entfernt, namen);
            QVERIFY(gemeldet);
            QCOMPARE(ende.mitDatensatz, QStringList{"+:\\2005\\e.jpg"});
            QVERIFY(ende.endgültig.isEmpty() && ende.behalten.isEmpty());
            maintenance::ÜberflüssigeLöschung::endeMelden(ende);
            QStringList texte;
            for (qsizetype i = vorher; i < script().shown().size(); ++i)
                texte << script().shown()[i].text;
            QStringList erwartet;
            if (!schonGemeldet)
                erwartet << t(1411) + crlf + t(1412) + crlf + t(1413) + crlf + t(1414) + crlf +
                                t(2094);
            erwartet << t(2035) + draussen + t(1581) << t(1582) + crlf + "+:\\2005\\e.jpg";
            QCOMPARE(texte, erwartet);
            QVERIFY(QFileInfo::exists(pfad(QStringLiteral("b.jpg"))));
            QVERIFY(QFileInfo::exists(pfad(QStringLiteral("2005/e.jpg"))));
        }
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("a.jpg"))));
        QVERIFY(QFileInfo::exists(imPapierkorb(QStringLiteral("a.jpg"))));
    }

    // No trash can take the files (the data folder cannot be made: a file
    // stands where it would be). The question promised the trash, so each
    // file is asked about once more in words that say it goes for good; No
    // keeps it in place and in the list, and the end names both groups.
    void filesNoTrashCanTakeGoOnlyAfterASecondQuestion() {
        starte({QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")});
        const QString keinOrdner = m_papierkorb.path() + QStringLiteral("/keinOrdner");
        datei(keinOrdner);
        const ScopedEnv daten("XDG_DATA_HOME", QFile::encodeName(keinOrdner));
        maintenance::NachPrüfen3Löschen fenster(form());
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0, 1, 2});
        script()
            .answer(Answer::Yes)
            .answer(Answer::Yes)
            .answer(Answer::No)
            .answer(Answer::Yes)
            .answer(Answer::Ok)
            .answer(Answer::Ok);
        folgeUi(fenster).btnLöschen->click();

        QCOMPARE(script().shown().size(), 6);
        const QStringList namen{"+:\\b.jpg", "+:\\c.jpg", "+:\\d.jpg"};
        for (int i = 0; i < 3; ++i) {
            const ScriptedDialogs::Shown& frage = script().shown()[1 + i];
            QCOMPARE(frage.text, namen[i] + crlf + t(2470));
            QCOMPARE(frage.buttons, platform::Buttons::YesNo);
            QCOMPARE(frage.defaultButton, 2);
        }
        QCOMPARE(script().shown()[4].text, t(2472) + crlf + "+:\\b.jpg" + crlf + "+:\\d.jpg");
        QCOMPARE(script().shown()[5].text, t(2473) + crlf + "+:\\c.jpg");
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("b.jpg"))));
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("d.jpg"))));
        QFile behalten(pfad(QStringLiteral("c.jpg")));
        QVERIFY(behalten.open(QIODevice::ReadOnly));
        QCOMPARE(behalten.readAll(), QByteArray("x"));
        QCOMPARE(einträge(*folgeUi(fenster).lstZusätzlicheDateien), QStringList{"+:\\c.jpg"});
        QCOMPARE(form().bericht().lstNachPrüfen3Löschen, QStringList{"+:\\c.jpg"});
    }

    // As a user, not root, meets them: a file without write permission in a
    // folder the user may change could go to the trash, yet it is kept.
    void writeProtectedFilesForAUser() {
        const int fehler = runAsNonRoot([] {
            QTemporaryDir eigen;
            if (!eigen.isValid())
                return 1;
            const ScopedEnv daten("XDG_DATA_HOME", QFile::encodeName(eigen.path()));
            GeladenerLauf lauf;
            if (!lauf.geladen)
                return 2;
            const QString f = lauf.folder() + QLatin1Char('/');
            for (const char* name : {"a1.jpg", "a2.jpg", "a3.jpg"}) {
                QFile datei(f + QLatin1String(name));
                if (!datei.open(QIODevice::WriteOnly) || datei.write("x") != 1)
                    return 3;
            }
            steuer(lauf.form()).btnPrüfen3->click();
            if (lauf.form().bericht().lstNachPrüfen3Löschen.size() != 3)
                return 4;
            for (const char* name : {"a1.jpg", "a3.jpg"})
                if (!QFile::setPermissions(f + QLatin1String(name),
                                           QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
                    return 5;
            maintenance::NachPrüfen3Löschen fenster(lauf.form());
            markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0, 1, 2});
            lauf.script.answer(Answer::Yes).answer(Answer::Ok);
            folgeUi(fenster).btnLöschen->click();
            if (lauf.script.shown().size() != 2 ||
                lauf.script.shown()[1].text !=
                    t(1411) + crlf + t(1412) + crlf + t(1413) + crlf + t(1414) + crlf + t(2094))
                return 6;
            if (!QFileInfo::exists(f + QStringLiteral("a1.jpg")) ||
                !QFileInfo::exists(f + QStringLiteral("a3.jpg")))
                return 7;
            if (QFileInfo::exists(f + QStringLiteral("a2.jpg")) ||
                !QFileInfo::exists(eigen.path() + QStringLiteral("/Trash/files/a2.jpg")))
                return 8;
            if (folgeUi(fenster).lstZusätzlicheDateien->count() != 0)
                return 9;
            return 0;
        });
        QCOMPARE(fehler, 0);
    }

    // Right before each file goes, the album is asked again: a file that got
    // a record since the check stays, and the user is told.
    void aFileThatGotARecordMeanwhileIsKept() {
        starte({QStringLiteral("2005/b.jpg"), QStringLiteral("2005/c.jpg")});
        startupfixture::addRecords(folder(), 0,
                                   {startupfixture::record(2005, QStringLiteral("B.JPG"))});
        maintenance::NachPrüfen3Löschen fenster(form());
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0, 1});
        script().answer(Answer::Yes).answer(Answer::Ok);
        folgeUi(fenster).btnLöschen->click();
        QCOMPARE(script().shown().size(), 2);
        QCOMPARE(script().shown()[1].text, t(1582) + crlf + QStringLiteral("+:\\2005\\b.jpg"));
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("2005/b.jpg"))));
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("2005/c.jpg"))));
        QCOMPARE(folgeUi(fenster).lstZusätzlicheDateien->count(), 0);
    }

    // Of two files whose names differ only in case, the one a record shows
    // is never deleted in place of the other one that is gone.
    void aVanishedFileIsNotConfusedWithItsNamesake() {
        starte({QStringLiteral("2005/A.JPG")});
        startupfixture::addRecords(folder(), 0,
                                   {startupfixture::record(2005, QStringLiteral("a.jpg"))});
        QVERIFY(QFile::remove(pfad(QStringLiteral("2005/A.JPG"))));
        datei(pfad(QStringLiteral("2005/a.jpg")));
        maintenance::NachPrüfen3Löschen fenster(form());
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {0});
        script().answer(Answer::Yes);
        folgeUi(fenster).btnLöschen->click();
        QCOMPARE(script().shown().size(), 1);
        QVERIFY(QFileInfo::exists(pfad(QStringLiteral("2005/a.jpg"))));
    }

    // The log viewer's buttons show the follow-ups; the windows stay for the
    // run, hidden, with their state.
    void theLogViewerShowsTheFollowUps() {
        starte({QStringLiteral("b.jpg")});
        maintenance::LogLesen viewer(form(), &form());
        QVERIFY(viewer.Form_Load());
        {
            ModalWatcher watcher;
            viewer.btnÜberflüssigeLöschen->click();
            QCOMPARE(watcher.shown, QStringList{"NachPrüfen3Löschen"});
        }
        auto* loeschen = form().findChild<QWidget*>(QStringLiteral("NachPrüfen3Löschen"));
        QVERIFY(loeschen);
        QVERIFY(!loeschen->isVisible());
        {
            ModalWatcher watcher;
            viewer.btnÜberflüssigeLöschen->click();
            QCOMPARE(watcher.shown, QStringList{"NachPrüfen3Löschen"});
        }
        QCOMPARE(form().findChildren<QWidget*>(QStringLiteral("NachPrüfen3Löschen")).size(), 1);
        viewer.show();
        {
            ModalWatcher watcher;
            viewer.btnGefundeneAufnehmen->click();
            QCOMPARE(watcher.shown, QStringList{"NachPrüfen3Aufnehmen"});
        }
        // The adopt follow-up closes the viewer.
        QVERIFY(!viewer.isVisible());
    }

    void theAdoptWindow() {
        starte({QStringLiteral("b.jpg")});
        maintenance::NachPrüfen3Aufnehmen fenster(form());
        QCOMPARE(fenster.windowTitle(), t(1341));
        QCOMPARE(folgeUi(fenster).btnAufnehmen->text(), t(1342));
        QCOMPARE(folgeUi(fenster).btnAufnehmen->toolTip(), t(1432));
        QCOMPARE(folgeUi(fenster).btnAbbrechen->text(), t(3013));
        QCOMPARE(einträge(*folgeUi(fenster).lstZusätzlicheDateien), QStringList{"+:\\b.jpg"});
        QVERIFY(!fenster.DateienÜbergeben);
    }

    // Three of five selected: their stored names go to the generation, whose
    // window shows them (and is closed here unused), and the list is emptied.
    void handingFilesToTheGeneration() {
        starte({QStringLiteral("a.gif"), QStringLiteral("b.gif"), QStringLiteral("c.gif"),
                QStringLiteral("d.gif"), QStringLiteral("e.gif")});
        maintenance::NachPrüfen3Aufnehmen fenster(form());
        markiere(*folgeUi(fenster).lstZusätzlicheDateien, {4, 0, 2});
        QStringList übergeben;
        {
            BeiModal generierung(QStringLiteral("NeueDatensätzeGenerieren"), [&](QWidget* w) {
                übergeben = einträge(*w->findChild<QListWidget*>(QStringLiteral("List1")));
                w->close();
            });
            folgeUi(fenster).btnAufnehmen->click();
            QCOMPARE(generierung.anzahl, 1);
        }
        QCOMPARE(übergeben, (QStringList{"+:\\a.gif", "+:\\c.gif", "+:\\e.gif"}));
        QVERIFY(script().shown().isEmpty());
        QVERIFY(fenster.DateienÜbergeben);
        QCOMPARE(folgeUi(fenster).lstZusätzlicheDateien->count(), 0);
        QVERIFY(form().bericht().lstNachPrüfen3Aufnehmen.isEmpty());
        QVERIFY(!form().bericht().FehlerGefunden);
        QVERIFY(steuer(form()).lblFehler->text().isEmpty());

        // Nothing selected after a hand-over: the generation opens again.
        form().bericht().lstNachPrüfen3Aufnehmen = QStringList{"+:\\b.gif"};
        fenster.ListeZeigen();
        {
            ModalWatcher watcher;
            folgeUi(fenster).btnAufnehmen->click();
            QCOMPARE(watcher.shown, QStringList{"NeueDatensätzeGenerieren"});
        }
        // The generation took what it was handed.
        QVERIFY(form().zustand().lstZuGenerieren.isEmpty());
        // The close box ends that: nothing selected hands nothing over and
        // starts nothing.
        fenster.close();
        QVERIFY(!fenster.DateienÜbergeben);
        form().bericht().lstNachPrüfen3Aufnehmen = QStringList{"+:\\b.gif"};
        fenster.ListeZeigen();
        {
            ModalWatcher watcher;
            folgeUi(fenster).btnAufnehmen->click();
            QVERIFY(watcher.shown.isEmpty());
        }
        QVERIFY(script().shown().isEmpty());
        QVERIFY(form().bericht().lstNachPrüfen3Aufnehmen.isEmpty());
    }

    // An album that cannot be written, held read-only or write-protected
    // since the start (as a user, not root, meets it: root ignores the
    // permission bits): neither deletes nor hands over; each says why before
    // it asks anything, and the lists and files stay as they are.
    void anAlbumThatCannotBeWrittenRefusesBoth_data() {
        QTest::addColumn<bool>("lesemodus");
        QTest::newRow("opened read-only") << true;
        QTest::newRow("write-protected since the start") << false;
    }
    void anAlbumThatCannotBeWrittenRefusesBoth() {
        QFETCH(bool, lesemodus);
        const auto lauf = [lesemodus] { return beideAbgewiesen(lesemodus); };
        QCOMPARE(lesemodus ? lauf() : runAsNonRoot(lauf), 0);
    }

private:
    // 0 when both follow-ups refused as they should; else the number of the
    // step that went wrong.
    static int beideAbgewiesen(bool lesemodus) {
        QTemporaryDir eigen;
        if (!eigen.isValid())
            return 1;
        // A trash of its own, should a file go there after all.
        const ScopedEnv daten("XDG_DATA_HOME", QFile::encodeName(eigen.path()));
        GeladenerLauf lauf;
        if (!lauf.geladen || lauf.form().zustand().Lesemodus)
            return 2;
        maintenance::Form1& f = lauf.form();
        const QString b = lauf.folder() + QStringLiteral("/b.jpg");
        const QString c = lauf.folder() + QStringLiteral("/c.jpg");
        for (const QString& pfad : {b, c}) {
            QFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly) || datei.write("x") != 1)
                return 3;
        }
        steuer(f).btnPrüfen3->click();
        const QStringList beide{"+:\\b.jpg", "+:\\c.jpg"};
        if (f.bericht().lstNachPrüfen3Löschen != beide ||
            f.bericht().lstNachPrüfen3Aufnehmen != beide)
            return 4;
        if (lesemodus)
            f.zustand().Lesemodus = true;
        else if (::chmod(QFile::encodeName(lauf.album()).constData(), 0444) != 0)
            return 5;
        const QString warum = steuer(f).Data1->DatabaseName + crlf + t(1465);
        const qsizetype vorher = lauf.script.shown().size();

        maintenance::NachPrüfen3Löschen löschen(f);
        markiere(*folgeUi(löschen).lstZusätzlicheDateien, {0, 1});
        lauf.script.answer(Answer::Ok);
        folgeUi(löschen).btnLöschen->click();
        if (lauf.script.texts().mid(vorher) != QStringList{warum} ||
            lauf.script.shown().last().buttons != platform::Buttons::Ok)
            return 6;
        if (!QFileInfo::exists(b) || !QFileInfo::exists(c))
            return 7;
        if (einträge(*folgeUi(löschen).lstZusätzlicheDateien) != beide ||
            f.bericht().lstNachPrüfen3Löschen != beide)
            return 8;

        maintenance::NachPrüfen3Aufnehmen aufnehmen(f);
        markiere(*folgeUi(aufnehmen).lstZusätzlicheDateien, {1});
        lauf.script.answer(Answer::Ok);
        folgeUi(aufnehmen).btnAufnehmen->click();
        // The refusal, and not the generation's own after the entries left.
        if (lauf.script.texts().mid(vorher) != (QStringList{warum, warum}))
            return 9;
        if (!f.zustand().lstZuGenerieren.isEmpty() || aufnehmen.DateienÜbergeben)
            return 10;
        if (einträge(*folgeUi(aufnehmen).lstZusätzlicheDateien) != beide ||
            f.bericht().lstNachPrüfen3Aufnehmen != beide)
            return 11;
        return 0;
    }
};

QTEST_MAIN(NachPruefen3Test)
#include "tst_nachpruefen3.moc"
