// The slide display on the picture window (fitted or centred, brightness,
// position read-out, a picture that cannot be loaded) and the picture
// window's mouse: dragging and the rectangle magnifier.
#include "dialogs/dialogs.h"
#include "display/anzeigebild.h"
#include "display/lupenrechteck.h"
#include "display/xypos.h"
#include "display/zoomform.h"
#include "picture/imagecontrol.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/vadidizform.h"
#include "slideshowfixture.h"
#include "vadidizui.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using slideshow::ImageForm;
using slideshow::VadidizForm;
namespace fx = slideshowfixture;

namespace {

QSize bildschirm() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

QString crlf(std::initializer_list<int> ids, const QString& trenner = "\r\n") {
    QStringList teile;
    for (int id : ids)
        teile << settings::text(id);
    return teile.join(trenner);
}

// Closes the zoom window as soon as it is up and notes what it showed.
struct ZoomBeobachter {
    bool gesehen = false;
    QSize bildGröße;
    void erwarten() {
        QTimer::singleShot(0, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* z = qobject_cast<display::ZoomForm*>(w); z && z->isVisible()) {
                    gesehen = true;
                    bildGröße = z->ImageZoom->size();
                    z->close();
                }
        });
    }
};

// A message box whose loop runs the given events once, at the first box.
class BoxMitSchleife final : public platform::DialogBackend {
public:
    explicit BoxMitSchleife(std::function<void()> ereignisse)
        : m_ereignisse(std::move(ereignisse)), m_vorher(platform::setDialogBackend(this)) {}
    ~BoxMitSchleife() override { platform::setDialogBackend(m_vorher); }
    BoxMitSchleife(const BoxMitSchleife&) = delete;
    BoxMitSchleife& operator=(const BoxMitSchleife&) = delete;

    int boxen = 0;
    platform::Answer messageBox(const platform::MessageBox&) override {
        if (++boxen == 1)
            m_ereignisse();
        return platform::Answer::Ok;
    }
    QString inputBox(const platform::InputRequest&) override { return {}; }
    QString openFile(const platform::FileRequest&) override { return {}; }
    QString chooseFolder(const platform::FolderRequest&) override { return {}; }

private:
    std::function<void()> m_ereignisse;
    platform::DialogBackend* m_vorher;
};

class ImageFormTest : public QObject {
    Q_OBJECT

    fx::Programmordner m_dir;
    QString pfad(const QString& relativ) const { return m_dir.pfad(relativ); }

    // A show of the given pictures (relative paths), the first on display.
    std::unique_ptr<VadidizForm> show(const QList<std::pair<QString, QSize>>& bilder) {
        QStringList arguments;
        for (const auto& [name, groesse] : bilder) {
            fx::bild(pfad(name), groesse);
            arguments << pfad(name);
        }
        auto v = std::make_unique<VadidizForm>();
        v->Form_Load(arguments);
        return v;
    }

private Q_SLOTS:
    void init() { m_dir.anlegen(); }
    void cleanup() { m_dir.entfernen(); }

    // Larger than the screen: fitted by the picture's own proportions (the
    // 4:3 band fills the screen; a 3:2 picture on a wider screen overhangs at
    // the top and bottom); smaller: its own size, centred, never enlarged.
    void picturesAreFittedOrCentred_data() {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<QRect>("erwartet");
        const QSize s = bildschirm();
        const int w = s.width(), h = s.height();
        QTest::newRow("4:3 larger: the whole screen")
            << QSize(w * 2, w * 2 * 3 / 4) << QRect(0, 0, w, h);
        QTest::newRow("3:2 larger: full width, centred vertically")
            << QSize(w * 3, w * 2) << QRect(0, h / 2 - (w * 2 / 3) / 2, w, w * 2 / 3);
        QTest::newRow("portrait larger: full height, centred across")
            << QSize(h * 3, h * 4) << QRect(w / 2 - (h * 3 / 4) / 2, 0, h * 3 / 4, h);
        QTest::newRow("small: own size, centred")
            << QSize(40, 30) << QRect(w / 2 - 20, h / 2 - 15, 40, 30);
        QTest::newRow("exactly the screen: own size at the corner") << s << QRect(0, 0, w, h);
    }
    void picturesAreFittedOrCentred() {
        QFETCH(QSize, bild);
        QFETCH(QRect, erwartet);
        ScriptedDialogs dialogs;
        auto v = show({{"bild.jpg", bild}});
        const QRect r = v->imageForm()->Image1->geometry();
        QVERIFY2(qAbs(r.x() - erwartet.x()) <= 1 && qAbs(r.y() - erwartet.y()) <= 1 &&
                     qAbs(r.width() - erwartet.width()) <= 1 &&
                     qAbs(r.height() - erwartet.height()) <= 1,
                 qPrintable(
                     QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        // Decoded at the size shown, never beyond the picture's own.
        const QSize decodiert = v->imageForm()->Image1->picture().size();
        QVERIFY(decodiert.width() <= qMax(r.width(), 1) + 1);
        QCOMPARE(v->xyPos()->lblBildgröße->text(),
                 QString("%1 x %2").arg(bild.width()).arg(bild.height()));
        QCOMPARE(v->imageForm()->PIV, double(bild.width()) / r.width());
    }

    // Another brightness than 80 runs every byte through the table; a
    // picture that is no true-colour bitmap is shown unchanged after the
    // pixel routine's message.
    void brightnessIsApplied() {
        ScriptedDialogs dialogs;
        fx::bild(pfad("b.bmp"), {40, 30}, QColor(100, 120, 140));
        fx::bild(pfad("grau.bmp"), {40, 30}, QColor(100, 100, 100));
        VadidizForm v;
        v.Form_Load({pfad("b.bmp"), pfad("grau.bmp")});
        v.zustand.Helligkeit = 130; // e^(130/50)/5 = 2.69: every value here becomes 255 (capped)
        v.BildAnzeigen();
        QCOMPARE(QColor(v.imageForm()->Image1->picture().pixel(5, 5)), QColor(255, 255, 255));
        v.zustand.Helligkeit = 55; // e^1.1/5 = 0.6008
        v.BildAnzeigen();
        QCOMPARE(QColor(v.imageForm()->Image1->picture().pixel(5, 5)), QColor(60, 72, 84));
        v.zustand.Helligkeit = 80;
        v.BildAnzeigen();
        QCOMPARE(QColor(v.imageForm()->Image1->picture().pixel(5, 5)), QColor(100, 120, 140));
        QVERIFY(dialogs.texts().isEmpty());

        v.zustand.Helligkeit = 55;
        dialogs.answer(platform::Answer::Ok);
        int f3 = platform::Key::F3, keine = 0;
        v.Form_KeyDown(f3, keine);
        QCOMPARE(dialogs.texts(), QStringList{" 24-bit bitmaps only"});
        QCOMPARE(v.anzeige().pfad(), pfad("grau.bmp"));
        QVERIFY(v.imageForm()->Image1->isVisible());
    }

    // A key queued before a display waits for it: the display shows its own
    // picture in its own frame (with the brightness path, which once let
    // events run), and the key's display follows.
    void aQueuedKeyWaitsForTheDisplay() {
        ScriptedDialogs dialogs;
        auto v = show({{"a.jpg", {100, 400}}, {"b.jpg", {400, 100}}});
        ImageForm* f = v->imageForm();
        v->zustand.Helligkeit = 120;
        QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
        v->BildAnzeigen();
        QCOMPARE(v->anzeige().pfad(), pfad("a.jpg"));
        QCOMPARE(v->aktuellerPfad(), pfad("a.jpg"));
        QCOMPARE(f->Image1->size(), QSize(100, 400));
        QCOMPARE(f->Image1->picture().size(), QSize(100, 400));

        QCoreApplication::processEvents();
        QCOMPARE(v->anzeige().pfad(), pfad("b.jpg"));
        QCOMPARE(f->Image1->size(), QSize(400, 100));
        QCOMPARE(f->Image1->picture().size(), QSize(400, 100));
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A message box runs a loop of its own: the advance's tick and a key
    // that come while the display's message is up wait for the display.
    void nothingRunsInsideTheDisplaysMessage() {
        fx::datei(pfad("a.jpg"), "kein Bild");
        fx::bild(pfad("b.jpg"), {40, 30});
        fx::bild(pfad("c.jpg"), {40, 30});
        VadidizForm v;
        BoxMitSchleife box([&] {
            ticken(ui(v).Timer1);
            int f3 = platform::Key::F3, keine = 0;
            v.Form_KeyDown(f3, keine);
        });
        v.Form_Load({pfad("a.jpg"), pfad("b.jpg"), pfad("c.jpg")});
        QCOMPARE(box.boxen, 1);
        QCOMPARE(v.aktuellerIndex(), 0);
        QVERIFY(!ui(v).Timer1->isActive());
        QVERIFY(!v.imageForm()->Image1->isVisible());

        int f3 = platform::Key::F3, keine = 0;
        v.Form_KeyDown(f3, keine);
        QCOMPARE(v.anzeige().pfad(), pfad("b.jpg"));
        QCOMPARE(box.boxen, 1);
    }

    // A file that is no picture is reported with its path; the next step
    // shows the next picture.
    void aPictureThatCannotBeLoaded() {
        fx::datei(pfad("a.jpg"), "kein Bild");
        fx::bild(pfad("b.jpg"), {40, 30});
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        VadidizForm v;
        v.Form_Load({pfad("a.jpg"), pfad("b.jpg")});
        QCOMPARE(dialogs.texts(),
                 QStringList{settings::text(2056) + "\n\r" + pfad("a.jpg") + "\n\r" +
                             settings::text(2301) + "\n\r" + settings::text(2302)});
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Information);
        QVERIFY(!v.imageForm()->Image1->isVisible());
        int f3 = platform::Key::F3, keine = 0;
        v.Form_KeyDown(f3, keine);
        QCOMPARE(v.anzeige().pfad(), pfad("b.jpg"));
        QVERIFY(v.imageForm()->Image1->isVisible());
        QCOMPARE(dialogs.texts().size(), 1);
    }

    // Without the magnifier a left drag moves the picture by the drag, at
    // the release; a click moves nothing.
    void aLeftDragMovesThePicture() {
        ScriptedDialogs dialogs;
        auto v = show({{"a.jpg", {100, 80}}});
        ImageForm* f = v->imageForm();
        const QPoint vorher = f->Image1->pos();
        f->Image1_MouseDown(1, 0, 10, 10);
        f->Image1_MouseMove(1, 0, 30, 25);
        QCOMPARE(f->Image1->pos(), vorher);
        f->Image1_MouseUp(1, 0, 50, 40);
        QCOMPARE(f->Image1->pos(), vorher + QPoint(40, 30));
        f->Image1_MouseDown(1, 0, 5, 5);
        f->Image1_MouseUp(1, 0, 5, 5);
        QCOMPARE(f->Image1->pos(), vorher + QPoint(40, 30));
        QVERIFY(!f->Shape1->isVisible());
        QVERIFY(dialogs.texts().isEmpty());
    }

    // With the magnifier armed: a click, a drag too small or the wrong way,
    // and a drag that opens the zoom window.
    void theMagnifier() {
        ScriptedDialogs dialogs;
        auto v = show({{"a.jpg", {400, 300}}});
        v->zustand.RechteckLupeScharf = true;
        ImageForm* f = v->imageForm();
        const double tx = platform::twipsPerPixelX();

        f->Image1_MouseDown(1, 0, 20, 20);
        QVERIFY(f->Shape1->isVisible());
        dialogs.answer(platform::Answer::Ok);
        f->Image1_MouseUp(1, 0, 20, 20);
        QCOMPARE(dialogs.texts().last(), crlf({2049, 2050}) + "\r\n\r\n" + settings::text(2051));
        QVERIFY(!f->Shape1->isVisible());

        // Less than 100 twips across: too small; the rectangle stays.
        f->Image1_MouseDown(1, 0, 20, 20);
        const double klein = 90 / tx;
        f->Image1_MouseMove(1, 0, 20 + klein, 20 + klein);
        dialogs.answer(platform::Answer::Ok);
        f->Image1_MouseUp(1, 0, 20 + klein, 20 + klein);
        QCOMPARE(dialogs.texts().last(), crlf({2052, 2053, 2054, 2055}));
        QVERIFY(f->Shape1->isVisible());

        // A drag to the left: the rectangle stays at no size, too small.
        f->Image1_MouseDown(1, 0, 100, 100);
        f->Image1_MouseMove(1, 0, 60, 130);
        QCOMPARE(f->Shape1->size(), QSize(0, 0));
        dialogs.answer(platform::Answer::Ok);
        f->Image1_MouseUp(1, 0, 60, 130);
        QCOMPARE(dialogs.texts().last(), crlf({2052, 2053, 2054, 2055}));

        // A proper drag: 4:3, and the zoom window opens over it.
        f->Image1_MouseDown(1, 0, 40, 40);
        f->Image1_MouseMove(1, 0, 140, 115);
        QCOMPARE(f->Shape1->size(), QSize(100, 75));
        ZoomBeobachter zoom;
        zoom.erwarten();
        f->Image1_MouseUp(1, 0, 140, 115);
        QVERIFY(zoom.gesehen);
        QCOMPARE(f->EndX - f->StartX, long(std::lround(100 * tx)));
        // The rectangle's width fills the screen's width.
        QCOMPARE(zoom.bildGröße.width(), bildschirm().width() * 4);

        // A right release with the rectangle still shown zooms again.
        zoom = {};
        zoom.erwarten();
        f->Image1_MouseUp(2, 0, 0, 0);
        QVERIFY(zoom.gesehen);
        QCOMPARE(dialogs.texts().size(), 3);

        // Any key hides the rectangle.
        int z = 'Z', strg = 2;
        v->Form_KeyDown(z, strg);
        QVERIFY(!f->Shape1->isVisible());
    }

    // The first release after a pick in the file list moves nothing; a drag
    // right after it is zoomed without the size test.
    void afterAPickInTheFileList() {
        ScriptedDialogs dialogs;
        auto v = show({{"a.jpg", {400, 300}}});
        ImageForm* f = v->imageForm();
        const QPoint vorher = f->Image1->pos();
        v->zustand.blnListBoxNeuDblClick = true;
        f->Image1_MouseUp(1, 0, 50, 50);
        QCOMPARE(f->Image1->pos(), vorher);
        QVERIFY(!v->zustand.blnListBoxNeuDblClick);

        v->zustand.blnListBoxNeuDblClick = true;
        f->Image1_MouseDown(1, 0, 10, 10);
        f->Image1_MouseMove(1, 0, 14, 13);
        ZoomBeobachter zoom;
        zoom.erwarten();
        f->Image1_MouseUp(1, 0, 14, 13);
        QVERIFY(zoom.gesehen);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The position window shows the pointer in pixels of the picture file,
    // also when the picture is shown reduced.
    void thePositionReadsInPicturePixels() {
        ScriptedDialogs dialogs;
        const QSize s = bildschirm();
        auto v = show({{"a.jpg", {s.width() * 2, s.width() * 2 * 3 / 4}}});
        ImageForm* f = v->imageForm();
        f->Image1_MouseMove(0, 0, 10, 20);
        QCOMPARE(v->xyPos()->lblXPos->text(), QString::number(10 * f->PIV));
        QCOMPARE(v->xyPos()->lblYPos->text(), QString::number(20 * f->PIV));
        QVERIFY(qAbs(f->PIV - 2.0) < 0.01);
        QCOMPARE(v->xyPos()->windowTitle(), settings::text(1219));
        QCOMPARE(v->xyPos()->Label2->text(), settings::text(1220));
    }
};

} // namespace

QTEST_MAIN(ImageFormTest)
#include "tst_imageform.moc"
