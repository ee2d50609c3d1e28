// The start window: the show of the command line, of a list file and of
// dropped files, and the way back to them with F8.
#include "display/anzeigebild.h"
#include "display/bildvorrat.h"
#include "files/displayname.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "slideshow/diadatei.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/vadidizform.h"
#include "slideshowfixture.h"
#include "vadidizui.h"
#include "window/keys.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

using slideshow::VadidizForm;
namespace Key = platform::Key;
namespace fx = slideshowfixture;
using fx::einträge;

namespace {

QStringList showListe(VadidizForm& v) {
    return einträge(v.listBoxForm()->ListBoxNeu);
}

QString hinweis() {
    const QString zw = QStringLiteral("\n\r");
    return settings::text(2304) +
           QStringLiteral("'BMP', 'CUR', 'DIB', 'EMF', 'GIF', 'ICO', 'JPG', 'WMF'") + zw +
           settings::text(2305) + zw + settings::text(2306) + zw + settings::text(2094);
}

QString nichtLadbar(const QString& pfad) {
    const QString zw = QStringLiteral("\n\r");
    return settings::text(2056) + zw + pfad + zw + settings::text(2301) + zw + settings::text(2302);
}

void taste(VadidizForm& v, int keyCode, int shift = 0) {
    v.Form_KeyDown(keyCode, shift);
}

class VadidizFormTest : public QObject {
    Q_OBJECT

    fx::Programmordner m_dir;
    QString pfad(const QString& relativ) const { return m_dir.pfad(relativ); }

private Q_SLOTS:
    void init() { m_dir.anlegen(); }
    void cleanup() { m_dir.entfernen(); }

    // Names from the command line: sorted, split as they always were, each
    // ending checked; the hint at most once. Files that do not exist are
    // reported when shown, and the show goes on.
    void commandLineNames_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("show");
        QTest::addColumn<bool>("hinweis");
        QTest::newRow("two names: alphabetical, not the line's order")
            << QStringList{"C:\\z.jpg", "C:\\a.bmp"} << QStringList{"C:\\a.bmp", "C:\\z.jpg"}
            << false;
        QTest::newRow("a blank in the first name")
            << QStringList{"C:\\Meine Bilder\\x.jpg", "C:\\y.gif"}
            << QStringList{"C:\\Meine Bilder\\x.jpg", "C:\\y.gif"} << false;
        QTest::newRow("one quoted name loses its quotes")
            << QStringList{"\"C:\\x.jpg\""} << QStringList{"C:\\x.jpg"} << false;
        QTest::newRow("a second quoted name keeps its quotes and fails")
            << QStringList{"C:\\a.jpg", "\"C:\\b.jpg\""} << QStringList{"C:\\a.jpg"} << true;
        QTest::newRow("two blanks: an empty name with the hint")
            << QStringList{"C:\\b.jpg", "", "C:\\a.jpg"} << QStringList{"C:\\a.jpg", "C:\\b.jpg"}
            << true;
        QTest::newRow("case ignored in the order")
            << QStringList{"B.jpg", "a.jpg", "C.gif"} << QStringList{"a.jpg", "B.jpg", "C.gif"}
            << false;
        QTest::newRow("no dot: skipped silently")
            << QStringList{"xjpg", "y.jpg"} << QStringList{"y.jpg"} << false;
    }
    void commandLineNames() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, show);
        QFETCH(bool, hinweis);
        ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i)
            dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load(arguments);
        QVERIFY(!dialogs.ended());
        QCOMPARE(showListe(v), show);
        QCOMPARE(v.aktuellerIndex(), 0);
        QStringList erwartet;
        if (hinweis)
            erwartet << ::hinweis();
        erwartet << nichtLadbar(show.first());
        QCOMPARE(dialogs.texts(), erwartet);
    }

    void noPictureNameEndsTheProgram() {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({"notiz.txt", "bild.png"});
        QCOMPARE(dialogs.texts(), (QStringList{hinweis(), settings::text(2309)}));
        QVERIFY(dialogs.ended());
    }

    // Real pictures, one in a folder with a blank: shown in the show's order
    // (full paths, case ignored: "b.jpg" before "Meine Bilder").
    void picturesFromTheCommandLineAreShown() {
        fx::bild(pfad("b.jpg"), {64, 48});
        fx::bild(pfad("Meine Bilder/a.jpg"), {64, 48});
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({pfad("b.jpg"), pfad("Meine Bilder/a.jpg")});
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(v.aktuellerPfad(), pfad("b.jpg"));
        QVERIFY(v.imageForm()->isVisible());
        QVERIFY(!v.isVisible());
        QCOMPARE(v.anzeige().groesse(), QSize(64, 48));
    }

    // While a slide shows, the next one in the show's order is decoded at the
    // size it will be shown: stepping to it finds it ready. The last slide
    // prepares the first.
    void nextSlideDecodedAhead() {
        // Larger than any screen, so the size shown is not the picture's own.
        const QStringList pfade = fx::bilder(m_dir, {"a.jpg", "b.jpg", "c.jpg"}, {4000, 3000});
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load(pfade);
        QCOMPARE(v.aktuellerPfad(), pfade[0]);
        const auto gezeigt = [&] {
            return display::anzeigeGröße({4000, 3000}, v.bildschirm().width(),
                                         v.bildschirm().height());
        };
        QVERIFY(gezeigt().width() < 4000);
        display::Bildvorrat& vorrat = v.anzeige().vorrat();
        QVERIFY(vorrat.holds(pfade[1], gezeigt()));
        QVERIFY(!vorrat.holds(pfade[2], gezeigt()));
        taste(v, Key::F3);
        QCOMPARE(v.aktuellerPfad(), pfade[1]);
        QVERIFY(vorrat.holds(pfade[2], gezeigt()));
        taste(v, Key::F3);
        QCOMPARE(v.aktuellerPfad(), pfade[2]);
        QVERIFY(vorrat.holds(pfade[0], gezeigt()));
        QCOMPARE(v.anzeige().bild().size(), gezeigt());
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A list file: its items in its order, from any folders; names that end
    // in "dia" are list files whatever comes before.
    void listFileShowsItsPicturesInItsOrder() {
        fx::bild(pfad("2004/z.jpg"), {40, 30}, Qt::red);
        fx::bild(pfad("Urlaub Nord/m.ico"), {40, 30}, Qt::green);
        fx::bild(pfad("alt/a.bmp"), {40, 30}, Qt::blue);
        const QStringList items{pfad("2004/z.jpg"), pfad("Urlaub Nord/m.ico"), pfad("alt/a.bmp")};
        fx::datei(pfad("show.dia"),
                  (items[0] + "\r\n\"" + items[1] + "\"," + items[2] + "\r\n").toUtf8());
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({pfad("show.dia")});
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(ui(v).optVorhanden->isChecked());
        QCOMPARE(einträge(ui(v).List1Unsorted), items);
        QCOMPARE(showListe(v), items);
        QStringList gezeigt{v.aktuellerPfad()};
        for (int i = 0; i < 3; ++i) {
            taste(v, Key::F3);
            gezeigt << v.aktuellerPfad();
        }
        QCOMPARE(gezeigt, items + QStringList{items[0]});
        QVERIFY(dialogs.texts().isEmpty());
    }

    void listFileFaultsEndTheProgram_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");   // "-": no file
        QTest::addColumn<QStringList>("meldung"); // catalogue ids and "%p" for the path, "%n" LF CR
        QTest::addColumn<int>("icon");
        const int kritisch = int(platform::Icon::Critical);
        QTest::newRow("missing .DIA") << "SHOW.DIA" << QByteArray("-")
                                      << QStringList{"2310", "%n", "%p", "%n", "2311"} << kritisch;
        QTest::newRow("a folder ending in Multimedia")
            << "Multimedia" << QByteArray("-") << QStringList{"2310", "%n", "%p", "%n", "2311"}
            << kritisch;
        QTest::newRow("empty second line")
            << "leer.dia" << QByteArray("C:\\a.jpg\r\n\r\nC:\\b.jpg\r\n")
            << QStringList{"2307", "%p", "%n", "%n", "2308", "2"} << kritisch;
        QTest::newRow("empty file")
            << "nichts.dia" << QByteArray("") << QStringList{"2312", "%p"} << kritisch;
        QTest::newRow("unclosed quote")
            << "offen.dia" << QByteArray("C:\\a.jpg\r\nC:\\b.jpg\r\n\"C:\\c.jpg\r\n")
            << QStringList{"2307", "%p", "%n", "2315", "3"} << kritisch;
    }
    void listFileFaultsEndTheProgram() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, meldung);
        QFETCH(int, icon);
        if (inhalt != "-")
            fx::datei(pfad(name), inhalt);
        QString erwartet;
        for (const QString& teil : meldung) {
            if (teil == "%p")
                erwartet += pfad(name);
            else if (teil == "%n")
                erwartet += "\n\r";
            else if (teil.size() == 4)
                erwartet += settings::text(teil.toInt());
            else
                erwartet += teil;
        }
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({pfad(name)});
        QCOMPARE(dialogs.texts(), QStringList{erwartet});
        QCOMPARE(int(dialogs.shown().first().icon), icon);
        QCOMPARE(dialogs.ends(), QList<int>{0});
        // Nothing was shown.
        QVERIFY(!v.imageForm()->isVisible());
    }

    // A list file over the size bound is named as too large, not as a
    // format error; nothing of it is read.
    void aListFileTooLargeIsNamedSo() {
        const QString name = pfad("gross.dia");
        fx::datei(name, "C:\\a.jpg\r\n");
        QFile datei(name);
        // Sparse: the size without the bytes.
        QVERIFY(datei.resize(slideshow::maxDiaBytes + 1));
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({name});
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2316) + "\n\r" + name});
        QCOMPARE(int(dialogs.shown().first().icon), int(platform::Icon::Critical));
        QCOMPARE(dialogs.ends(), QList<int>{0});
    }

    // A line of ten megabytes: no path is that long, so it is a format error
    // naming its line; the message shows only its start and end, so that it
    // is laid out at once. A long name that could be a path is taken, and
    // the box that it cannot be loaded shows it short too.
    void hugeListEntries() {
        fx::bild(pfad("gut.jpg"), {40, 30});
        const QString riesig =
            "/anfang/" + QString(10 * 1024 * 1024, QLatin1Char('x')) + "/ende.jpg";
        const QString riesigeDatei = pfad("riesig.dia");
        fx::datei(
            riesigeDatei,
            (pfad("gut.jpg") + "\r\n\"" + riesig + "\"," + pfad("gut.jpg") + "\r\n").toUtf8());
        {
            ScriptedDialogs dialogs;
            dialogs.answer(platform::Answer::Ok);
            VadidizForm v;
            v.Form_Load({riesigeDatei});
            QCOMPARE(dialogs.texts().size(), 1);
            const QString text = dialogs.texts().first();
            QVERIFY2(text.size() < 1000, qPrintable(QString::number(text.size())));
            QVERIFY(text.startsWith(settings::text(2307) + riesigeDatei + "\n\r/anfang/xx"));
            QVERIFY(text.endsWith("xx/ende.jpg\n\r" + settings::text(2317) + "2"));
            QCOMPARE(dialogs.ends(), QList<int>{0});
            QVERIFY(!v.imageForm()->isVisible());
        }

        // As long as a path may be: the show starts with it.
        const QString lang =
            "/anfang/" + QString(platform::files::longestPath() - 20, QLatin1Char('y')) + "/e.jpg";
        const QString langeDatei = pfad("lang.dia");
        fx::datei(langeDatei, (lang + "\r\n" + pfad("gut.jpg") + "\r\n").toUtf8());
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({langeDatei});
        QVERIFY(!dialogs.ended());
        QCOMPARE(showListe(v), (QStringList{lang, pfad("gut.jpg")}));
        QCOMPARE(dialogs.texts().size(), 1);
        const QString text = dialogs.texts().first();
        QVERIFY2(text.size() < 1000, qPrintable(QString::number(text.size())));
        QVERIFY(text.startsWith(settings::text(2056) + "\n\r/anfang/yy"));
        QVERIFY(text.contains("yy/e.jpg\n\r" + settings::text(2301)));
        taste(v, Key::F3);
        QCOMPARE(v.aktuellerPfad(), pfad("gut.jpg"));
        QCOMPARE(dialogs.texts().size(), 1);
    }

    // Drops: each file once, the hint once in the run, no dot needed.
    void droppedFiles() {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({});
        QVERIFY(ui(v).List1->isVisible());
        QVERIFY(ui(v).cmdStartAfterDragDrop->isVisible());
        QVERIFY(!ui(v).cmdKeinNeustart->isVisible());
        v.List1_OLEDragDrop({"/p/notiz.txt", "/p/z.JPG", "/p/z.JPG", "/p/ajpg"});
        QCOMPARE(dialogs.texts(), QStringList{hinweis()});
        v.List1_OLEDragDrop({"/p/z.JPG", "/p/b.mp3", "/p/Z.JPG"});
        QCOMPARE(dialogs.texts().size(), 1);
        QCOMPARE(einträge(ui(v).List1), (QStringList{"/p/ajpg", "/p/z.JPG", "/p/Z.JPG"}));
    }

    // A drop as a file manager hands it over: text/uri-list, one URL a line
    // ending in CR LF, blanks and umlauts percent-encoded, perhaps a comment
    // line and a file of another machine. It arrives through the window
    // system's drag and drop at a place in the window: only the file list
    // takes it (where the list of a list file's pictures does not cover it),
    // and from it only the local files.
    void dropFromAFileManager() {
        fx::bild(pfad("Meine Bilder/zürich.jpg"), {30, 20});
        fx::bild(pfad("alt/a.bmp"), {30, 20});
        fx::datei(pfad("notiz.txt"), "x");
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({});
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QWindow* fenster = v.windowHandle();
        QVERIFY(fenster);
        const auto url = [this](const QString& relativ) {
            return QUrl::fromLocalFile(pfad(relativ)).toEncoded();
        };
        QVERIFY(url("Meine Bilder/zürich.jpg").contains("Meine%20Bilder/z%C3%BCrich.jpg"));
        QMimeData daten;
        daten.setData("text/uri-list", "# von der Dateiverwaltung\r\n" +
                                           url("Meine Bilder/zürich.jpg") + "\r\n" +
                                           "sftp://rechner/bilder/fern.jpg\r\n" + url("notiz.txt") +
                                           "\r\n" + url("alt/a.bmp") + "\r\n");
        const auto mitte = [&](QWidget* w) {
            return fenster->mapFromGlobal(w->mapToGlobal(w->rect().center()));
        };
        // The file list's upper half, where it shows.
        const QPoint liste =
            fenster->mapFromGlobal(ui(v).List1->mapToGlobal(QPoint(ui(v).List1->width() / 2, 20)));
        QCOMPARE(v.childAt(liste), ui(v).List1->viewport());
        const auto ziehen = [&](const QPoint& wo) {
            return QWindowSystemInterface::handleDrag(fenster, &daten, wo,
                                                      Qt::CopyAction | Qt::MoveAction,
                                                      Qt::LeftButton, Qt::NoModifier);
        };
        const auto fallenLassen = [&](const QPoint& wo) {
            return QWindowSystemInterface::handleDrop(fenster, &daten, wo,
                                                      Qt::CopyAction | Qt::MoveAction,
                                                      Qt::LeftButton, Qt::NoModifier);
        };

        // Over a button nothing is taken.
        QVERIFY(!fallenLassen(mitte(ui(v).cmdHilfe)).isAccepted());
        // The list of a list file's pictures covers the lower half of the
        // file list and takes no drops.
        QVERIFY(!ziehen(mitte(ui(v).List1Unsorted)).isAccepted());
        QVERIFY(!fallenLassen(mitte(ui(v).List1Unsorted)).isAccepted());
        QVERIFY(einträge(ui(v).List1).isEmpty());
        QVERIFY(dialogs.texts().isEmpty());

        // Over the list the copy is offered, and the drop takes the local
        // pictures: the text file gives the hint.
        const QPlatformDragQtResponse angebot = ziehen(liste);
        QVERIFY(angebot.isAccepted());
        QCOMPARE(angebot.acceptedAction(), Qt::CopyAction);
        const QPlatformDropQtResponse drop = fallenLassen(liste);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.acceptedAction(), Qt::CopyAction);
        QCOMPARE(einträge(ui(v).List1),
                 (QStringList{pfad("alt/a.bmp"), pfad("Meine Bilder/zürich.jpg")}));
        QCOMPARE(dialogs.texts(), QStringList{hinweis()});

        // Dropped again: each file stays once, the hint is not repeated.
        ziehen(liste);
        QVERIFY(fallenLassen(liste).isAccepted());
        QCOMPARE(einträge(ui(v).List1).size(), 2);
        QCOMPARE(dialogs.texts().size(), 1);

        // Only files of another machine: the drop is refused.
        QMimeData fern;
        fern.setData("text/uri-list", "sftp://rechner/bilder/fern.jpg\r\n");
        QWindowSystemInterface::handleDrag(fenster, &fern, liste, Qt::CopyAction, Qt::LeftButton,
                                           Qt::NoModifier);
        QVERIFY(!QWindowSystemInterface::handleDrop(fenster, &fern, liste, Qt::CopyAction,
                                                    Qt::LeftButton, Qt::NoModifier)
                     .isAccepted());
        QCOMPARE(einträge(ui(v).List1).size(), 2);

        ui(v).cmdStartAfterDragDrop->click();
        QCOMPARE(v.aktuellerPfad(), pfad("alt/a.bmp"));
        QVERIFY(v.imageForm()->isVisible());
        QCOMPARE(dialogs.texts().size(), 1);
    }

    void startAfterADrop() {
        fx::bild(pfad("b.bmp"), {30, 20});
        fx::bild(pfad("a.jpg"), {30, 20});
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({});
        v.List1_OLEDragDrop({pfad("b.bmp"), pfad("a.jpg")});
        ui(v).cmdStartAfterDragDrop->click();
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(v.aktuellerPfad(), pfad("a.jpg"));
        QVERIFY(v.imageForm()->isVisible());
        QCOMPARE(v.imageForm()->hintergrund(), QColor(Qt::black));
        QVERIFY(!v.isVisible());

        // F8 returns to the drop window with the names of the show; emptied
        // and started, the start says there are no files.
        taste(v, Key::F8);
        QVERIFY(v.isVisible());
        QVERIFY(!v.imageForm()->isVisible());
        QVERIFY(ui(v).cmdKeinNeustart->isVisible());
        QCOMPARE(einträge(ui(v).List1), (QStringList{pfad("a.jpg"), pfad("b.bmp")}));
        ui(v).cmdKeinNeustart->click();
        QVERIFY(!ui(v).cmdKeinNeustart->isVisible());
        dialogs.answer(platform::Answer::Ok);
        ui(v).cmdStartAfterDragDrop->click();
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2303)});
        QVERIFY(v.isVisible());
        QVERIFY(!dialogs.ended());
    }

    // F8 after a dropped show, a picture dropped on the drop window through
    // the window system, "Start": the next show holds it in its sorted place,
    // and F3 on the picture window steps through all four, each shown in its
    // own colour, whatever the last show had on display or decoded ahead.
    // The last show's list stays behind the drop window meanwhile: no key
    // there brings it back, not even the Alt of the button's shortcut.
    void f8DropAnotherAndStartAgain() {
        const QStringList namen{"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
        const QList<QColor> farben{Qt::red, Qt::yellow, Qt::green, Qt::blue};
        for (int i = 0; i < namen.size(); ++i)
            fx::bild(pfad(namen[i]), {40, 30}, farben[i]);
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({});
        v.List1_OLEDragDrop({pfad("d.bmp"), pfad("a.bmp"), pfad("c.bmp")});
        ui(v).cmdStartAfterDragDrop->click();
        slideshow::ImageForm* bild = v.imageForm();
        QVERIFY(QTest::qWaitForWindowExposed(bild));
        const auto gezeigteFarbe = [&v] {
            const QImage& b = v.anzeige().bild();
            return b.isNull() ? QColor() : b.pixelColor(b.width() / 2, b.height() / 2);
        };
        // The last picture on display: the first is the one decoded ahead.
        QTest::keyClick(bild, Qt::Key_End);
        QCOMPARE(v.aktuellerPfad(), pfad("d.bmp"));

        QTest::keyClick(bild, Qt::Key_F8);
        QVERIFY(v.isVisible());
        QVERIFY(!bild->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QWindow* fenster = v.windowHandle();
        QMimeData daten;
        daten.setData("text/uri-list", QUrl::fromLocalFile(pfad("b.bmp")).toEncoded() + "\r\n");
        const QPoint liste =
            fenster->mapFromGlobal(ui(v).List1->mapToGlobal(QPoint(ui(v).List1->width() / 2, 20)));
        QWindowSystemInterface::handleDrag(fenster, &daten, liste, Qt::CopyAction, Qt::LeftButton,
                                           Qt::NoModifier);
        QVERIFY(QWindowSystemInterface::handleDrop(fenster, &daten, liste, Qt::CopyAction,
                                                   Qt::LeftButton, Qt::NoModifier)
                    .isAccepted());
        QCOMPARE(einträge(ui(v).List1),
                 (QStringList{pfad("a.bmp"), pfad("b.bmp"), pfad("c.bmp"), pfad("d.bmp")}));

        // Keys in the drop window leave the last show behind it, the Alt of
        // "S&tart" too, pressed alone before its letter.
        QTest::keyPress(&v, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(!bild->isVisible());
        QTest::keyRelease(&v, Qt::Key_Alt);
        QTest::keyClick(&v, Qt::Key_F3);
        QVERIFY(!bild->isVisible());
        QVERIFY(v.isVisible());

        ui(v).cmdStartAfterDragDrop->click();
        QVERIFY(bild->isVisible());
        QVERIFY(!v.isVisible());
        QCOMPARE(showListe(v), einträge(ui(v).List1));
        for (int schritt = 0; schritt <= namen.size(); ++schritt) {
            const int i = schritt % namen.size();
            QCOMPARE(v.aktuellerPfad(), pfad(namen[i]));
            QCOMPARE(v.anzeige().pfad(), pfad(namen[i]));
            QCOMPARE(gezeigteFarbe(), farben[i]);
            if (schritt < namen.size())
                QTest::keyClick(bild, Qt::Key_F3);
        }
        QVERIFY(dialogs.texts().isEmpty());
    }

    // After a list file F8 offers another; cancelled, only help and end stay.
    void f8AfterAListFileOffersAnother() {
        fx::bild(pfad("a.jpg"), {30, 20});
        fx::bild(pfad("b.jpg"), {30, 20});
        fx::datei(pfad("eins.dia"), pfad("a.jpg").toUtf8());
        fx::datei(pfad("zwei.dia"), pfad("b.jpg").toUtf8());
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({pfad("eins.dia")});
        dialogs.type(pfad("zwei.dia"));
        taste(v, Key::F8);
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Kind::OpenFile);
        QCOMPARE(dialogs.shown().last().text, QString("Vadidiz(*.dia)|*.dia"));
        QCOMPARE(showListe(v), QStringList{pfad("b.jpg")});
        QCOMPARE(v.anzeige().pfad(), pfad("b.jpg"));

        dialogs.type(QString());
        taste(v, Key::F8);
        QVERIFY(v.isVisible());
        QVERIFY(ui(v).cmdHilfe->isVisible());
        QVERIFY(ui(v).cmdBeenden->isVisible());
        QVERIFY(!ui(v).cmdStartAfterDragDrop->isVisible());
        QVERIFY(!ui(v).cmdKeinNeustart->isVisible());
    }

    // In the drop window only F1 (the help file) and Alt+F4 act.
    void anEmptyShowHearsOnlyF1AndAltF4() {
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({});
        for (int key : {Key::F3, Key::F5, Key::F6, Key::F8, Key::F10, Key::F11, int('Z')})
            taste(v, key, key == 'Z' ? 2 : 0);
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(!ui(v).Timer1->isActive());
        QVERIFY(!v.zustand.RechteckLupeScharf);
        dialogs.answer(platform::Answer::Ok);
        taste(v, Key::F1, 1);
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2227) + "\r\n" +
                                              m_dir.pfad(QString()) + "/Help/Deutsch/vadidiz.HLP"});
        QVERIFY(!dialogs.ended());
        taste(v, Key::F4, 4);
        QVERIFY(dialogs.ended());
    }
};

} // namespace

QTEST_MAIN(VadidizFormTest)
#include "tst_vadidizform.moc"
