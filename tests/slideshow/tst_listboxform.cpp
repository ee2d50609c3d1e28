// The file list: picking a picture, its keys, deleting the ticked files into
// the desktop's trash, and opening a picture with its application, which a
// list file cannot turn into starting a program.
#include "display/anzeigebild.h"
#include "nonroot.h"
#include "openwith/dateinameoeffnen.h"
#include "picture/imagecontrol.h"
#include "scopedenv.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/markierteloeschen.h"
#include "slideshow/vadidizform.h"
#include "slideshowfixture.h"
#include "vadidizui.h"
#include "window/keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using slideshow::ListBoxForm;
using slideshow::VadidizForm;
namespace fx = slideshowfixture;
using fx::einträge;

namespace {

QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ankreuzen(ListBoxForm* f, const QList<int>& zeilen) {
    for (int i : zeilen)
        f->ListBoxNeu->item(i)->setCheckState(Qt::Checked);
}

// Notes what it is asked to open and opens nothing.
class MerkenderÖffner final : public openwith::DateiÖffner {
public:
    QStringList geoeffnet;
    bool oeffnen(const QString& pfad) override {
        geoeffnet << pfad;
        return true;
    }
};

class ListBoxFormTest : public QObject {
    Q_OBJECT

    fx::Programmordner m_dir;
    std::unique_ptr<ScopedEnv> m_home, m_daten;

    QString pfad(const QString& relativ) const { return m_dir.pfad(relativ); }
    QString imPapierkorb(const QString& name) const { return pfad("daten/Trash/files/" + name); }

    // A show of a list file naming these pictures (made below the program
    // folder), in this order.
    std::unique_ptr<VadidizForm> listenShow(const QStringList& namen) {
        QByteArray liste;
        for (const QString& name : namen) {
            if (!QFile::exists(pfad(name)))
                fx::bild(pfad(name), {40, 30});
            liste += pfad(name).toUtf8() + "\r\n";
        }
        fx::datei(pfad("show.dia"), liste);
        auto v = std::make_unique<VadidizForm>();
        v->Form_Load({pfad("show.dia")});
        return v;
    }

private Q_SLOTS:
    // The desktop's trash lies in the test's folder.
    void init() {
        m_dir.anlegen();
        QVERIFY(QDir().mkpath(pfad("home")));
        m_home = std::make_unique<ScopedEnv>("HOME", QFile::encodeName(pfad("home")));
        m_daten = std::make_unique<ScopedEnv>("XDG_DATA_HOME", QFile::encodeName(pfad("daten")));
    }
    void cleanup() {
        m_daten.reset();
        m_home.reset();
        m_dir.entfernen();
    }

    // Two ticked files, confirmed: both in the trash, gone from the list and
    // the container; the picture window shows no picture until the next one.
    void tickedFilesGoToTheTrash() {
        ScriptedDialogs dialogs;
        auto v = listenShow({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
        ListBoxForm* f = v->listBoxForm();
        f->ListBoxNeu->setCurrentRow(3);
        ankreuzen(f, {0, 2});
        dialogs.answer(platform::Answer::Yes);
        f->btnLöschenMarkierte_Click();

        QCOMPARE(dialogs.texts(), QStringList{settings::text(3116)});
        QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::YesNo);
        QCOMPARE(dialogs.shown().first().defaultButton, 2);
        QVERIFY(!QFile::exists(pfad("a.jpg")));
        QVERIFY(!QFile::exists(pfad("c.jpg")));
        QVERIFY(QFile::exists(imPapierkorb("a.jpg")));
        QVERIFY(QFile::exists(imPapierkorb("c.jpg")));
        const QStringList bleiben{pfad("b.jpg"), pfad("d.jpg")};
        QCOMPARE(einträge(f->ListBoxNeu), bleiben);
        QCOMPARE(einträge(ui(*v).List1Unsorted), bleiben);
        QVERIFY(v->imageForm()->Image1->picture().isNull());
        // The picture on display stays current.
        QCOMPARE(v->aktuellerPfad(), pfad("d.jpg"));
        QVERIFY(!dialogs.ended());
    }

    // No check mark: no question; No: nothing deleted.
    void nothingTickedOrNo() {
        ScriptedDialogs dialogs;
        auto v = listenShow({"a.jpg", "b.jpg"});
        ListBoxForm* f = v->listBoxForm();
        f->btnLöschenMarkierte_Click();
        QVERIFY(dialogs.texts().isEmpty());
        ankreuzen(f, {0, 1});
        dialogs.answer(platform::Answer::No);
        f->btnLöschenMarkierte_Click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(3116)});
        QVERIFY(QFile::exists(pfad("a.jpg")));
        QVERIFY(QFile::exists(pfad("b.jpg")));
        QCOMPARE(f->ListBoxNeu->count(), 2);
    }

    // A ticked file that is not there, or whose name holds wildcards, names
    // no single file: kept, ticked, 3114 once, the others still deleted. A
    // path twice in the container leaves it wholly with its file. When the
    // current picture's file went, no entry is current.
    void filesThatCannotBeDeleted() {
        ScriptedDialogs dialogs;
        fx::bild(pfad("stern1.jpg"), {40, 30});
        auto v = listenShow({"a.jpg", "b.jpg", "a.jpg", "stern*.jpg", "fehlt.jpg"});
        QFile::remove(pfad("fehlt.jpg"));
        QFile::remove(pfad("stern*.jpg"));
        ListBoxForm* f = v->listBoxForm();
        QCOMPARE(v->aktuellerIndex(), 0);
        ankreuzen(f, {0, 3, 4});
        dialogs.answer(platform::Answer::Yes).answer(platform::Answer::Ok);
        f->btnLöschenMarkierte_Click();
        QCOMPARE(dialogs.texts(), (QStringList{settings::text(3116), settings::text(3114)}));
        QCOMPARE(einträge(f->ListBoxNeu), (QStringList{pfad("b.jpg"), pfad("a.jpg"),
                                                       pfad("stern*.jpg"), pfad("fehlt.jpg")}));
        QCOMPARE(einträge(ui(*v).List1Unsorted),
                 (QStringList{pfad("b.jpg"), pfad("stern*.jpg"), pfad("fehlt.jpg")}));
        QCOMPARE(f->ListBoxNeu->item(2)->checkState(), Qt::Checked);
        QCOMPARE(f->ListBoxNeu->item(3)->checkState(), Qt::Checked);
        QVERIFY(QFile::exists(pfad("stern1.jpg")));
        QCOMPARE(v->aktuellerIndex(), -1);

        // Without a current entry the next step goes to the first, and the
        // picture window shows nothing meanwhile.
        v->BildAnzeigen();
        QVERIFY(v->imageForm()->Image1->picture().isNull());
        int f3 = platform::Key::F3, keine = 0;
        v->Form_KeyDown(f3, keine);
        QCOMPARE(v->aktuellerPfad(), pfad("b.jpg"));
        QCOMPARE(dialogs.texts().size(), 2);
    }

    // No trash can take the files (the data folder cannot be made: a file
    // stands where it would be). The question promised the trash, so each
    // file is asked about once more in words that say it goes for good; No
    // keeps it, ticked, in the list, and the end names both groups.
    void filesNoTrashCanTakeGoOnlyAfterASecondQuestion() {
        ScriptedDialogs dialogs;
        fx::datei(pfad("daten"), "kein Ordner");
        auto v = listenShow({"a.jpg", "b.jpg", "c.jpg"});
        ListBoxForm* f = v->listBoxForm();
        const QByteArray b = inhalt(pfad("b.jpg"));
        ankreuzen(f, {0, 1});
        dialogs.answer(platform::Answer::Yes)
            .answer(platform::Answer::Yes)
            .answer(platform::Answer::No)
            .answer(platform::Answer::Ok)
            .answer(platform::Answer::Ok);
        f->btnLöschenMarkierte_Click();

        const QString crlf = QStringLiteral("\r\n");
        QCOMPARE(dialogs.texts(),
                 (QStringList{settings::text(3116), pfad("a.jpg") + crlf + settings::text(2470),
                              pfad("b.jpg") + crlf + settings::text(2470),
                              settings::text(2472) + crlf + pfad("a.jpg"),
                              settings::text(2473) + crlf + pfad("b.jpg")}));
        for (int i : {1, 2}) {
            QCOMPARE(dialogs.shown()[i].buttons, platform::Buttons::YesNo);
            QCOMPARE(dialogs.shown()[i].defaultButton, 2);
        }
        QVERIFY(!QFileInfo::exists(pfad("a.jpg")));
        QCOMPARE(inhalt(pfad("b.jpg")), b);
        QCOMPARE(einträge(f->ListBoxNeu), (QStringList{pfad("b.jpg"), pfad("c.jpg")}));
        QCOMPARE(f->ListBoxNeu->item(0)->checkState(), Qt::Checked);
        QVERIFY(!dialogs.ended());
    }

    // The run itself, without the window: each entry is reported gone
    // before the next file's question, so the list never shows a file that
    // went; a missing file and a second turn of the same path only mark the
    // run as failed, and the run shows no message of its own.
    void theRunReportsEachFileBeforeTheNextQuestion() {
        ScriptedDialogs dialogs;
        fx::datei(pfad("daten"), "kein Ordner"); // no trash
        fx::bild(pfad("a.jpg"), {40, 30});
        fx::bild(pfad("b.jpg"), {40, 30});
        dialogs.answer(platform::Answer::Yes).answer(platform::Answer::Yes);
        QList<std::pair<int, qsizetype>> gemeldet; // entry, questions asked by then
        const slideshow::LöschErgebnis ergebnis = slideshow::markierteDateienLöschen(
            {pfad("a.jpg"), pfad("fehlt.jpg"), pfad("a.jpg"), pfad("b.jpg")}, [&](int k) {
                gemeldet.append({k, dialogs.texts().size()});
            });

        QCOMPARE(gemeldet, (QList<std::pair<int, qsizetype>>{{0, 1}, {3, 2}}));
        QCOMPARE(ergebnis.endgültig, (QStringList{pfad("a.jpg"), pfad("b.jpg")}));
        QVERIFY(ergebnis.behalten.isEmpty());
        QVERIFY(ergebnis.nichtGelöscht);
        QCOMPARE(dialogs.texts().size(), 2);
        QVERIFY(!QFileInfo::exists(pfad("a.jpg")));
        QVERIFY(!QFileInfo::exists(pfad("b.jpg")));
    }

    // A file without write permission counts as write-protected, also for a
    // user who could remove it from its folder: it stays, with 3114, and the
    // other ticked file goes. Run as a user, as root passes every check.
    void aWriteProtectedFileIsKept() {
        QVERIFY(::chmod(QFile::encodeName(pfad("")).constData(), 0777) == 0);
        auto v = listenShow({"geschuetzt.jpg", "frei.jpg"});
        QVERIFY(::chmod(QFile::encodeName(pfad("geschuetzt.jpg")).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(pfad("frei.jpg")).constData(), 0666) == 0);
        for (const char* ordner : {"home", "daten"}) {
            QDir().mkpath(pfad(ordner));
            QVERIFY(::chmod(QFile::encodeName(pfad(ordner)).constData(), 0777) == 0);
        }
        ListBoxForm* f = v->listBoxForm();
        ankreuzen(f, {0, 1});

        enum Fehler { Meldungen = 1, Liste = 2, Geschützt = 4, Frei = 8, Ende = 16 };
        const int fehler = runAsNonRoot([&] {
            ScriptedDialogs dialogs;
            dialogs.answer(platform::Answer::Yes).answer(platform::Answer::Ok);
            f->btnLöschenMarkierte_Click();
            int bits = 0;
            if (dialogs.texts() != QStringList{settings::text(3116), settings::text(3114)})
                bits |= Meldungen;
            if (einträge(f->ListBoxNeu) != QStringList{pfad("geschuetzt.jpg")} ||
                f->ListBoxNeu->item(0)->checkState() != Qt::Checked)
                bits |= Liste;
            if (!QFile::exists(pfad("geschuetzt.jpg")))
                bits |= Geschützt;
            if (QFile::exists(pfad("frei.jpg")) || !QFile::exists(imPapierkorb("frei.jpg")))
                bits |= Frei;
            if (dialogs.ended())
                bits |= Ende;
            return bits;
        });
        QCOMPARE(fehler, 0);
    }

    // The last picture deleted: 3115, and the program ends.
    void theLastPictureEndsTheProgram() {
        ScriptedDialogs dialogs;
        auto v = listenShow({"a.jpg", "b.jpg"});
        ankreuzen(v->listBoxForm(), {0, 1});
        dialogs.answer(platform::Answer::Yes).answer(platform::Answer::Ok);
        v->listBoxForm()->btnLöschenMarkierte_Click();
        QCOMPARE(dialogs.texts(), (QStringList{settings::text(3116), settings::text(3115)}));
        QCOMPARE(dialogs.ends(), QList<int>{0});
        QVERIFY(QFile::exists(imPapierkorb("a.jpg")));
        QVERIFY(QFile::exists(imPapierkorb("b.jpg")));
    }

    // Only a picture is handed to the desktop: not a script or a launcher
    // that a list file names, not a script dressed as a picture, not nothing.
    // Nothing is reported either way.
    void openWithTheApplication() {
        ScriptedDialogs dialogs;
        for (int i = 0; i < 5; ++i)
            dialogs.answer(platform::Answer::Ok); // "cannot be loaded" of the non-pictures
        fx::datei(pfad("x.sh"), "#!/bin/sh\ntouch geoeffnet\n");
        fx::datei(pfad("x.desktop"), "[Desktop Entry]\nType=Application\nExec=touch geoeffnet\n");
        fx::datei(pfad("skript.jpg"), "#!/bin/sh\ntouch geoeffnet\n");
        auto v = listenShow({"x.sh", "x.desktop", "skript.jpg", "bild.jpg"});
        ListBoxForm* f = v->listBoxForm();
        MerkenderÖffner öffner;
        f->setDateiÖffner(&öffner);
        const int gemeldet = dialogs.texts().size();
        for (int i = 0; i < 4; ++i) {
            f->ListBoxNeu->setCurrentRow(i);
            f->btnÖffneAnwendung_Click();
        }
        f->ListBoxNeu->setCurrentRow(-1);
        f->btnÖffneAnwendung_Click();
        QCOMPARE(öffner.geoeffnet, QStringList{pfad("bild.jpg")});
        QCOMPARE(dialogs.texts().size(), gemeldet);
        QCOMPARE(f->ListBoxNeu->count(), 4);
    }

    // Enter picks the selected entry as a double click does; any other key
    // hides the list and goes on to the dispatcher (Esc back to the picture,
    // F5 brings the list again).
    void keysInTheList() {
        ScriptedDialogs dialogs;
        auto v = listenShow({"a.jpg", "b.jpg", "c.jpg"});
        ListBoxForm* f = v->listBoxForm();
        int f5 = platform::Key::F5, keine = 0;
        v->Form_KeyDown(f5, keine);
        QVERIFY(f->isVisible());
        f->ListBoxNeu->setCurrentRow(2);
        QTest::keyClick(f->ListBoxNeu, Qt::Key_Return);
        QVERIFY(!f->isVisible());
        QVERIFY(v->zustand.blnListBoxNeuDblClick);
        QCOMPARE(v->anzeige().pfad(), pfad("c.jpg"));

        f->show();
        QTest::keyClick(f->btnLöschenMarkierte, Qt::Key_F3);
        QVERIFY(!f->isVisible());
        QCOMPARE(v->aktuellerPfad(), pfad("a.jpg"));
        QTest::keyClick(f->ListBoxNeu, Qt::Key_F5);
        QVERIFY(f->isVisible());
        QTest::keyClick(f->ListBoxNeu, Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(dialogs.texts().isEmpty());
    }
};

} // namespace

QTEST_MAIN(ListBoxFormTest)
#include "tst_listboxform.moc"
