// The key help: opened by a right click on the picture or the file list,
// its lines carry out their keys, a key only closes it, and after a moment
// the picture window has the keyboard again.
#include "commands/tastenhilfe.h"
#include "display/anzeigebild.h"
#include "display/xypos.h"
#include "picture/imagecontrol.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/vadidizform.h"
#include "slideshow/wertxform.h"
#include "slideshowfixture.h"
#include "vadidizui.h"
#include "window/keys.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using HilfeBoxForm = commands::Tastenhilfe;
using slideshow::VadidizForm;
namespace fx = slideshowfixture;

using Wirkung = std::function<bool(VadidizForm&)>;
Q_DECLARE_METATYPE(Wirkung)

namespace {

class HilfeBoxFormTest : public QObject {
    Q_OBJECT

    fx::Programmordner m_dir;

    std::unique_ptr<VadidizForm> show() {
        return fx::show(m_dir, {"a.jpg", "b.jpg", "c.jpg"}, {400, 300});
    }

    static QLabel* zeile(QWidget* h, const char* name) {
        auto* label = h->findChild<QLabel*>(QLatin1String(name));
        if (!label)
            qFatal("no line %s", name);
        return label;
    }
    static QTimer* timer(QWidget* h) {
        return h->findChild<QTimer*>(QStringLiteral("Timer100msek"));
    }

    // Opened as a right click on the picture opens it.
    static HilfeBoxForm* oeffnen(VadidizForm& v) {
        v.imageForm()->Image1_MouseUp(platform::MouseButton::Right, 0, 5, 5);
        return v.hilfeBox();
    }

private Q_SLOTS:
    void init() { m_dir.anlegen(); }
    void cleanup() { m_dir.entfernen(); }

    // The fourteen lines in their order with their catalogue texts.
    void theLines() {
        ScriptedDialogs dialogs;
        auto v = show();
        HilfeBoxForm* h = oeffnen(*v);
        QVERIFY(h);
        QVERIFY(h->isVisible());
        QCOMPARE(h->windowTitle(), settings::text(1203));
        QList<QLabel*> zeilen;
        for (const char* name :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
              "Label9", "Label10", "Label11", "LabelStrgZ", "LabelStrgO", "lblAltF4"})
            zeilen << zeile(h, name);
        for (int i = 0; i < zeilen.size(); ++i) {
            QCOMPARE(zeilen[i]->text(), settings::text(1204 + i));
            if (i > 0)
                QVERIFY(zeilen[i]->y() > zeilen[i - 1]->y());
        }
        // Opening it again while it is open makes no second one.
        QCOMPARE(oeffnen(*v), h);
    }

    // A line hands its key to the dispatcher, which carries it out; the help
    // closes. The first ten lines answer the release of any button, the
    // others only a left click.
    void eachLineSendsItsKey_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<Wirkung>("wirkung");
        QTest::addColumn<bool>("schliesst");
        const auto index = [](int i) {
            return [i](VadidizForm& v) { return v.aktuellerIndex() == i; };
        };
        const Wirkung verkleinert = [](VadidizForm& v) {
            return v.imageForm()->Image1->width() == 200;
        };
        const Wirkung vergrößert = [](VadidizForm& v) {
            return v.imageForm()->Image1->width() == 800;
        };
        const Wirkung liste = [](VadidizForm& v) { return v.listBoxForm()->isVisible(); };
        const Wirkung automatik = [](VadidizForm& v) { return ui(v).Timer1->isActive(); };
        const Wirkung gestoppt = [](VadidizForm& v) {
            return !ui(v).Timer1->isActive() && !v.zustand.F6TimerGestartet;
        };
        const Wirkung neueShow = [](VadidizForm& v) { return v.isVisible(); };
        const Wirkung zeiger = [](VadidizForm& v) { return !v.mauszeigerSichtbar(); };
        const Wirkung werte = [](VadidizForm& v) { return v.wertxForm()->isVisible(); };
        const Wirkung position = [](VadidizForm& v) { return v.xyPos()->isVisible(); };
        const Wirkung lupe = [](VadidizForm& v) { return v.zustand.RechteckLupeScharf; };
        const Wirkung nichts = [](VadidizForm& v) {
            return v.aktuellerIndex() == 0 && v.imageForm()->Image1->width() == 400 &&
                   !v.zustand.RechteckLupeScharf && !v.xyPos()->isVisible();
        };
        const int links = Qt::LeftButton, rechts = Qt::RightButton;
        QTest::newRow("F1 right") << "Label1" << rechts << verkleinert << true;
        QTest::newRow("F2 left") << "Label2" << links << Wirkung(index(2)) << true;
        QTest::newRow("F3 right") << "Label3" << rechts << Wirkung(index(1)) << true;
        QTest::newRow("F4 middle") << "Label4" << int(Qt::MiddleButton) << vergrößert << true;
        QTest::newRow("F5") << "Label5" << rechts << liste << true;
        QTest::newRow("F6") << "Label6" << links << automatik << true;
        QTest::newRow("F7") << "Label7" << rechts << gestoppt << true;
        QTest::newRow("F8") << "Label8" << links << neueShow << true;
        QTest::newRow("F9") << "Label9" << rechts << zeiger << true;
        QTest::newRow("F10 left") << "Label10" << links << werte << true;
        QTest::newRow("F10 right") << "Label10" << rechts << werte << true;
        QTest::newRow("F11 left") << "Label11" << links << position << true;
        QTest::newRow("F11 right: nothing") << "Label11" << rechts << nichts << false;
        QTest::newRow("Ctrl+Z left") << "LabelStrgZ" << links << lupe << true;
        QTest::newRow("Ctrl+Z right: nothing") << "LabelStrgZ" << rechts << nichts << false;
        QTest::newRow("Ctrl+O right: nothing") << "LabelStrgO" << rechts << nichts << false;
        QTest::newRow("Alt+F4 right: nothing") << "lblAltF4" << rechts << nichts << false;
    }
    void eachLineSendsItsKey() {
        QFETCH(QString, zeile);
        QFETCH(int, knopf);
        QFETCH(Wirkung, wirkung);
        QFETCH(bool, schliesst);
        ScriptedDialogs dialogs;
        auto v = show();
        HilfeBoxForm* h = oeffnen(*v);
        auto* label = h->findChild<QLabel*>(zeile);
        QVERIFY(label);
        QTest::mouseClick(label, Qt::MouseButton(knopf));
        QVERIFY(wirkung(*v));
        QVERIFY(!dialogs.ended());
        if (schliesst)
            QTRY_VERIFY(!v->hilfeBox());
        else
            QCOMPARE(v->hilfeBox(), h);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The Alt+F4 line ends the program at once.
    void theAltF4LineEndsTheProgram() {
        ScriptedDialogs dialogs;
        auto v = show();
        QTest::mouseClick(zeile(oeffnen(*v), "lblAltF4"), Qt::LeftButton);
        QVERIFY(dialogs.ended());
    }

    // A key in the help only closes it; so does a click on its free area.
    // Every key to the dispatcher closes it too.
    void keysAndTheFreeAreaCloseIt() {
        ScriptedDialogs dialogs;
        auto v = show();
        QTest::keyClick(oeffnen(*v), Qt::Key_F3);
        QTRY_VERIFY(!v->hilfeBox());
        QCOMPARE(v->aktuellerIndex(), 0);

        HilfeBoxForm* h = oeffnen(*v);
        QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 5, h->height() - 5));
        QTRY_VERIFY(!v->hilfeBox());

        oeffnen(*v);
        int f3 = platform::Key::F3, keine = 0;
        v->Form_KeyDown(f3, keine);
        QTRY_VERIFY(!v->hilfeBox());
        QCOMPARE(v->aktuellerIndex(), 1);
    }

    // The help opens without the keyboard; 100 ms later the picture window
    // has it, and the help is still there.
    void thePictureWindowGetsTheKeyboardBack() {
        ScriptedDialogs dialogs;
        auto v = show();
        QApplication::setActiveWindow(v->imageForm());
        HilfeBoxForm* h = oeffnen(*v);
        QTimer* timer100 = timer(h);
        QVERIFY(timer100);
        QVERIFY(timer100->isActive());
        QCOMPARE(timer100->interval(), 100);
        QTRY_VERIFY(!timer100->isActive());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(v->imageForm()));
        QVERIFY(h->isVisible());
        // It belongs to the picture window, which a window manager keeps it
        // above while the picture fills the screen.
        QCOMPARE(h->parentWidget(), static_cast<QWidget*>(v->imageForm()));
        QVERIFY(h->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // A right click over the file list opens the help as well.
    void aRightClickOnTheFileList() {
        ScriptedDialogs dialogs;
        auto v = show();
        int f5 = platform::Key::F5, keine = 0;
        v->Form_KeyDown(f5, keine);
        QListWidget* liste = v->listBoxForm()->ListBoxNeu;
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(v->hilfeBox());
        QVERIFY(v->hilfeBox()->isVisible());
        v->hilfeBoxSchliessen();
        QTRY_VERIFY(!v->hilfeBox());
        QTest::mouseClick(v->listBoxForm(), Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(v->hilfeBox());
    }

    // Without pictures a line only closes the help; the F1 line opens the
    // help file.
    void overAnEmptyShow() {
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({});
        v.hilfeBoxZeigen();
        QTest::mouseClick(zeile(v.hilfeBox(), "Label3"), Qt::RightButton);
        QTRY_VERIFY(!v.hilfeBox());
        QVERIFY(dialogs.texts().isEmpty());
        v.hilfeBoxZeigen();
        dialogs.answer(platform::Answer::Ok);
        QTest::mouseClick(zeile(v.hilfeBox(), "Label1"), Qt::LeftButton);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().endsWith("vadidiz.HLP"));
    }
};

} // namespace

QTEST_MAIN(HilfeBoxFormTest)
#include "tst_hilfeboxform.moc"
