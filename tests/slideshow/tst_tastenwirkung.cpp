// What the keys do in a running show: moving through the list with
// wrap-around, the random order, the automatic advance with the settings
// dialog, the zoom steps and their refusals, the other commands.
#include "display/anzeigebild.h"
#include "display/xypos.h"
#include "picture/imagecontrol.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/testx.h"
#include "slideshow/vadidizform.h"
#include "slideshow/wertxform.h"
#include "slideshowfixture.h"
#include "vadidizui.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using slideshow::VadidizForm;
namespace Key = platform::Key;
namespace fx = slideshowfixture;

namespace {

constexpr int Shift = 1, Strg = 2;

int taste(VadidizForm& v, int keyCode, int shift = 0) {
    v.Form_KeyDown(keyCode, shift);
    return keyCode;
}

// Counts every key press delivered to any object of the program.
class TastenZähler : public QObject {
public:
    int anzahl = 0;
    TastenZähler() { qApp->installEventFilter(this); }
    ~TastenZähler() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            ++anzahl;
        return false;
    }
};

class TastenwirkungTest : public QObject {
    Q_OBJECT

    fx::Programmordner m_dir;

    // A running show of n pictures, the first on display.
    std::unique_ptr<VadidizForm> show(int n) {
        QStringList namen;
        for (int i = 0; i < n; ++i)
            namen << QString("bild%1.jpg").arg(i);
        return fx::show(m_dir, namen);
    }

private Q_SLOTS:
    void init() { m_dir.anlegen(); }
    void cleanup() { m_dir.entfernen(); }

    // Steps from the ends wrap around; the first and last keys go there.
    void movingThroughTheListWrapsAround_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("nach");
        QTest::newRow("F3 from the last: the first") << 3 << 2 << Key::F3 << 0 << 0;
        QTest::newRow("F2 from the first: the last") << 3 << 0 << Key::F2 << 0 << 2;
        QTest::newRow("Shift+F3 like F3") << 3 << 0 << Key::F3 << Shift << 1;
        QTest::newRow("Alt+Right") << 3 << 1 << Key::Right << 4 << 2;
        QTest::newRow("Alt+Left from the first") << 3 << 0 << Key::Left << 4 << 2;
        QTest::newRow("Page Down") << 3 << 0 << Key::PageDown << 0 << 2;
        QTest::newRow("Home") << 3 << 2 << Key::Home << 0 << 0;
        QTest::newRow("Ctrl+Left does nothing") << 3 << 1 << Key::Left << Strg << 1;
        QTest::newRow("one picture: F3") << 1 << 0 << Key::F3 << 0 << 0;
        QTest::newRow("one picture: F2") << 1 << 0 << Key::F2 << 0 << 0;
        QTest::newRow("one picture: Page Down") << 1 << 0 << Key::PageDown << 0 << 0;
    }
    void movingThroughTheListWrapsAround() {
        QFETCH(int, anzahl);
        QFETCH(int, von);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(int, nach);
        ScriptedDialogs dialogs;
        auto v = show(anzahl);
        v->listBoxForm()->ListBoxNeu->setCurrentRow(von);
        v->BildAnzeigen();
        taste(*v, key, shift);
        QCOMPARE(v->aktuellerIndex(), nach);
        // What is shown is the entry now current.
        QCOMPARE(v->anzeige().pfad(), v->aktuellerPfad());
        QVERIFY(dialogs.texts().isEmpty());
    }

    // While the automatic show runs in random order, a step lands on the
    // index Int(draw x n); a step forward from the last and back from the
    // first still wraps, without a draw. After F7 the steps are in order again.
    void theRandomOrderPicksByTheDraw() {
        ScriptedDialogs dialogs;
        auto v = show(4);
        QList<double> ziehungen{0.5, 0.99, 0.0};
        v->setZufall([&] { return ziehungen.isEmpty() ? -1.0 : ziehungen.takeFirst(); });
        v->wertxForm()->OptZufällig->setChecked(true);

        // Chosen but not running: in order.
        taste(*v, Key::F3);
        QCOMPARE(v->aktuellerIndex(), 1);
        taste(*v, Key::F2);
        QCOMPARE(v->aktuellerIndex(), 0);
        QCOMPARE(ziehungen.size(), 3);

        taste(*v, Key::F6);
        QVERIFY(v->zustand.F6TimerGestartet);
        QList<int> indexe;
        for (int key : {Key::F3, Key::F3, Key::F3, Key::F2, Key::F2}) {
            taste(*v, key);
            indexe << v->aktuellerIndex();
        }
        // 0.5 x 4 -> 2; 0.99 x 4 -> 3; from the last forward: 0; from the
        // first back: 3; then 0.0 x 4 -> 0.
        QCOMPARE(indexe, (QList<int>{2, 3, 0, 3, 0}));
        QVERIFY(ziehungen.isEmpty());

        taste(*v, Key::F7);
        taste(*v, Key::F3);
        QCOMPARE(v->aktuellerIndex(), 1);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The alphabetical order draws nothing, also while the show runs.
    void theAlphabeticalOrderDrawsNothing() {
        ScriptedDialogs dialogs;
        auto v = show(3);
        int gezogen = 0;
        v->setZufall([&] {
            ++gezogen;
            return 0.0;
        });
        taste(*v, Key::F6);
        taste(*v, Key::F3);
        taste(*v, Key::F3);
        QCOMPARE(v->aktuellerIndex(), 2);
        QCOMPARE(gezogen, 0);
    }

    // The settings dialog's interval: only one- and two-character numbers
    // from 1 to 60. A refused one is told with 2186, stays as typed, and
    // changes nothing of the automatic show.
    void theIntervalIsChecked_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("millisekunden"); // 0: refused
        QTest::newRow("60") << "60" << 60000;
        QTest::newRow("5") << "5" << 5000;
        QTest::newRow("1") << "1" << 1000;
        QTest::newRow("61") << "61" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("x") << "x" << 0;
        QTest::newRow("100") << "100" << 0;
    }
    void theIntervalIsChecked() {
        QFETCH(QString, text);
        QFETCH(int, millisekunden);
        ScriptedDialogs dialogs;
        auto v = show(2);
        taste(*v, Key::F10);
        slideshow::WertxForm* d = v->wertxForm();
        QVERIFY(d->isVisible());
        d->txtInterval->setText(text);
        if (millisekunden == 0)
            dialogs.answer(platform::Answer::Ok);
        d->btnStarten_Click();
        if (millisekunden == 0) {
            QCOMPARE(dialogs.texts(), QStringList{settings::text(2186)});
            QVERIFY(d->isVisible());
            QCOMPARE(d->txtInterval->text(), text);
            QCOMPARE(ui(*v).Timer1->interval(), 3000);
            QVERIFY(!ui(*v).Timer1->isActive());
            QVERIFY(!v->zustand.F6TimerGestartet);
        } else {
            QVERIFY(dialogs.texts().isEmpty());
            QVERIFY(!d->isVisible());
            QCOMPARE(ui(*v).Timer1->interval(), millisekunden);
            QVERIFY(ui(*v).Timer1->isActive());
            QVERIFY(v->zustand.F6TimerGestartet);
        }
    }

    // Started from the dialog with "1", the timer itself moves the show on
    // (the wait ends when it has, whenever that is), and runs again after the
    // step. "nicht starten" stops it and keeps the interval.
    void theTimerAdvancesTheShow() {
        ScriptedDialogs dialogs;
        auto v = show(3);
        taste(*v, Key::F10);
        slideshow::WertxForm* d = v->wertxForm();
        d->txtInterval->setText("1");
        d->btnStarten_Click();
        QCOMPARE(ui(*v).Timer1->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(v->aktuellerIndex(), 1, 10000);
        QCOMPARE(v->anzeige().pfad(), v->aktuellerPfad());
        QVERIFY(ui(*v).Timer1->isActive());

        // The step of the timer, as it runs it: from the last to the first.
        v->listBoxForm()->ListBoxNeu->setCurrentRow(2);
        ticken(ui(*v).Timer1);
        QCOMPARE(v->aktuellerIndex(), 0);
        QVERIFY(ui(*v).Timer1->isActive());

        d->txtInterval->setText("7");
        d->btnNichtStarten_Click();
        QVERIFY(!ui(*v).Timer1->isActive());
        QVERIFY(!v->zustand.F6TimerGestartet);
        QCOMPARE(ui(*v).Timer1->interval(), 7000);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Without pictures the dispatcher ignores F6: the dialog still takes the
    // interval and the wish, the timer does not start.
    void theDialogOverAnEmptyShow() {
        ScriptedDialogs dialogs;
        VadidizForm v;
        v.Form_Load({});
        slideshow::WertxForm* d = v.wertxForm();
        d->txtInterval->setText("9");
        d->btnStarten_Click();
        QVERIFY(v.zustand.F6TimerGestartet);
        QCOMPARE(ui(v).Timer1->interval(), 9000);
        QVERIFY(!ui(v).Timer1->isActive());
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The dialog opens with the brightness scroll bar holding the keyboard,
    // without sending any keystroke to any window; an arrow key then steps
    // the brightness, hides the dialog and shows the picture again.
    void theDialogGivesTheScrollBarTheKeyboard() {
        ScriptedDialogs dialogs;
        auto v = show(2);
        TastenZähler zähler;
        taste(*v, Key::F10);
        slideshow::WertxForm* d = v->wertxForm();
        d->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(zähler.anzahl, 0);
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->HScroll1));
        QCOMPARE(v->aktuellerIndex(), 0);

        // Hidden and shown again, the scroll bar has it again.
        d->txtInterval->setFocus();
        d->hide();
        taste(*v, Key::F10);
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->HScroll1));

        QTest::keyClick(d->HScroll1, Qt::Key_Right);
        QCOMPARE(v->zustand.Helligkeit, 81);
        QVERIFY(!d->isVisible());
        QCOMPARE(v->anzeige().pfad(), v->aktuellerPfad());
        QVERIFY(v->imageForm()->Image1->isVisible());
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The colour choice applies to the picture window and hides the dialog.
    void theBackgroundColour() {
        ScriptedDialogs dialogs;
        auto v = show(1);
        taste(*v, Key::F10);
        slideshow::WertxForm* d = v->wertxForm();
        d->optGrau->click();
        QCOMPARE(v->imageForm()->hintergrund(), QApplication::palette().color(QPalette::Button));
        QVERIFY(!d->isVisible());
        taste(*v, Key::F10);
        d->optSchwarz->click();
        QCOMPARE(v->imageForm()->hintergrund(), QColor(Qt::black));
    }

    // Halving stops with 2065 once it changes the shown proportions by more
    // than 0.2; doubling with 2066 when the control takes the size no more.
    // The picture keeps its last accepted size and place.
    void zoomRefusals() {
        ScriptedDialogs dialogs;
        fx::bild(m_dir.pfad("schmal.jpg"), {400, 10});
        VadidizForm v;
        v.Form_Load({m_dir.pfad("schmal.jpg")});
        platform::ImageControl* bild = v.imageForm()->Image1;
        QCOMPARE(bild->size(), QSize(400, 10));
        QCOMPARE(taste(v, Key::F1), 0);
        QCOMPARE(bild->size(), QSize(200, 5));
        const QRect angenommen = bild->geometry();
        dialogs.answer(platform::Answer::Ok);
        taste(v, Key::F1);
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2065)});
        QCOMPARE(bild->geometry(), angenommen);

        // A new picture starts unzoomed: the first halving is never refused.
        taste(v, Key::F3);
        taste(v, Key::F1);
        QCOMPARE(dialogs.texts().size(), 1);

        int schritte = 0;
        dialogs.answer(platform::Answer::Ok);
        while (dialogs.texts().size() == 1 && schritte < 40) {
            const QRect vorher = bild->geometry();
            QCOMPARE(taste(v, Key::F4), 0);
            ++schritte;
            if (dialogs.texts().size() == 2)
                QCOMPARE(bild->geometry(), vorher);
        }
        QCOMPARE(dialogs.texts().last(), settings::text(2066));
        QVERIFY(schritte > 5);
        QVERIFY(bild->isVisible());
    }

    // The other commands: the file list comes with F5 and goes with any
    // other key (not with Z alone), the pointer toggles, the position window
    // opens, the magnifier is armed and disarmed, Shift and an arrow key
    // move the picture without loading anything.
    void theOtherCommands() {
        ScriptedDialogs dialogs;
        auto v = show(2);
        slideshow::ListBoxForm* liste = v->listBoxForm();
        QCOMPARE(taste(*v, Key::F5), Key::F5);
        QVERIFY(liste->isVisible());
        taste(*v, Key::letter('Z'));
        taste(*v, Key::Left, Strg);
        QVERIFY(liste->isVisible());
        taste(*v, Key::Escape);
        QVERIFY(!liste->isVisible());

        QVERIFY(v->mauszeigerSichtbar());
        QCOMPARE(taste(*v, Key::F9), 0);
        QVERIFY(!v->mauszeigerSichtbar());
        taste(*v, Key::F9, Shift);
        QVERIFY(v->mauszeigerSichtbar());

        taste(*v, Key::F11);
        QVERIFY(v->xyPos()->isVisible());

        taste(*v, Key::letter('Z'), Strg);
        QVERIFY(v->zustand.RechteckLupeScharf);
        taste(*v, Key::letter('O'), Strg);
        QVERIFY(!v->zustand.RechteckLupeScharf);

        const QPoint vorher = v->imageForm()->Image1->pos();
        const QString pfad = v->anzeige().pfad();
        QCOMPARE(taste(*v, Key::Left, Shift), Key::Left);
        QCOMPARE(v->imageForm()->Image1->pos(), vorher - QPoint(platform::twipsToPixelsX(4000), 0));
        taste(*v, Key::Down, Shift);
        QCOMPARE(v->imageForm()->Image1->pos(),
                 vorher + QPoint(-platform::twipsToPixelsX(4000), platform::twipsToPixelsY(2000)));
        QCOMPARE(v->anzeige().pfad(), pfad);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // F6 again while the show runs does not restart its step.
    void f6AgainKeepsTheStep() {
        ScriptedDialogs dialogs;
        auto v = show(2);
        ui(*v).Timer1->setInterval(60000);
        taste(*v, Key::F6);
        QVERIFY(ui(*v).Timer1->isActive());
        // Once the step has begun to run down, a restart would show.
        QTRY_VERIFY(ui(*v).Timer1->remainingTime() < 60000);
        const int rest = ui(*v).Timer1->remainingTime();
        taste(*v, Key::F6);
        QVERIFY(ui(*v).Timer1->remainingTime() <= rest);
    }

    // No key, window or way through a show opens the trial windows.
    void aRunNeverShowsTheTrialWindows() {
        ScriptedDialogs dialogs;
        for (int i = 0; i < 8; ++i)
            dialogs.answer(platform::Answer::Ok);
        auto v = show(3);
        for (int key : {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5, Key::F6, Key::F7, Key::F9,
                        Key::F10, Key::F11, Key::PageUp, Key::End})
            taste(*v, key);
        v->hilfeBoxZeigen();
        ticken(ui(*v).Timer1);
        taste(*v, Key::F8);
        for (QWidget* w : QApplication::allWidgets()) {
            QVERIFY(!qobject_cast<slideshow::TestX*>(w));
            QVERIFY(!qobject_cast<slideshow::TestZoomForm*>(w));
            QVERIFY(!qobject_cast<slideshow::TestForm*>(w));
        }
    }
};

} // namespace

QTEST_MAIN(TastenwirkungTest)
#include "tst_tastenwirkung.moc"
