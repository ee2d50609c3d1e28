// The values dialog: the interval check and what a valid or refused interval
// does, the brightness scroll bar and its reset, the background colour.

#include "dialogs/dialogs.h"
#include "display/wertxform.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "taste.h"
#include "window/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

using display::WertxForm;

namespace {

// The dialog reaches its surroundings only through the callbacks and pointers in Anbindung. The
// tests replace these with recorders, operate the real controls and then check what was handed
// over and whether the dialog is still visible.
class WertxFormTest : public QObject {
    Q_OBJECT

    QTimer m_timer1;
    // Every key the dialog passes to the dispatcher, in order; an empty list means that none was
    // sent.
    QList<Taste> m_tasten;
    // Each brightness handed over, in order, so that repeated calls can be seen too.
    QList<int> m_helligkeit;
    // Each background colour handed over, repeats included.
    QList<QColor> m_hintergrund;
    // Counts the requests to show the picture again.
    int m_bildAnzeigen = 0;
    // Stands in for the viewer window. The dialog gets a bare pointer to it, so it must outlive
    // each dialog; the dialogs are locals of the tests and are gone before init replaces it.
    std::unique_ptr<QWidget> m_viewer;
    // Read through a callback, so a test must set it before dialog() shows the form.
    bool m_fenstermodus = false;

    // The callbacks capture this test object and write to its members. The dialog is returned
    // already shown, so hiding can be checked directly after an action.
    std::unique_ptr<WertxForm> dialog() {
        WertxForm::Anbindung a;
        a.Form_KeyDown = [this](int& keyCode, int& shift) { m_tasten << Taste{keyCode, shift}; };
        a.viewer = m_viewer.get();
        a.fenstermodus = [this] { return m_fenstermodus; };
        a.Timer1 = &m_timer1;
        a.setHelligkeit = [this](int h) { m_helligkeit << h; };
        a.setHintergrund = [this](const QColor& c) { m_hintergrund << c; };
        a.BildAnzeigen = [this] { ++m_bildAnzeigen; };
        auto d = std::make_unique<WertxForm>(a);
        d->show();
        return d;
    }

private Q_SLOTS:
    // Runs before every test function and data row, so no recorded value carries over from one to
    // the next. Language 0 fixes the German captions.
    void init() {
        settings::module1().Sprache = 0;
        m_timer1.setInterval(3000);
        m_tasten.clear();
        m_helligkeit.clear();
        m_hintergrund.clear();
        m_bildAnzeigen = 0;
        m_fenstermodus = false;
        m_viewer = std::make_unique<QWidget>();
        // An off-centre position that is unlike the fixed full-screen one, so placement() can tell
        // the two apart.
        m_viewer->setGeometry(90, 45, 500, 300);
    }

    // Result 0 accepts and 1 refuses. Accepted are whole numbers from 1 to 60 in at most two
    // characters: 05 counts as 5, while 060 is refused although its value is 60.
    void intervalCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("60") << "60" << 0;
        QTest::newRow("05 is 5") << "05" << 0;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("61") << "61" << 1;
        QTest::newRow("100") << "100" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("x") << "x" << 1;
        QTest::newRow("abc") << "abc" << 1;
        QTest::newRow("1.5 by its length") << "1.5" << 1;
        // Two characters pass the length rule, so this one has to be refused for its content.
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("060 by its length") << "060" << 1;
    }
    void intervalCheck() {
        QFETCH(QString, text);
        QFETCH(int, result);
        QCOMPARE(WertxForm::IntervallPruefen(text), result);
    }

    // A valid interval goes to the timer, the key to the dispatcher, and the
    // dialog hides; a refused one shows 2186, resets the field to "3" and
    // changes nothing else, the dialog staying open.
    void applyingTheInterval_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("starten");
        // The field holds seconds and the timer takes milliseconds: 60 becomes 60000 and 05
        // becomes 5000.
        QTest::addColumn<int>("intervall"); // -1: refused
        QTest::newRow("start 60") << "60" << true << 60000;
        QTest::newRow("start 1") << "1" << true << 1000;
        QTest::newRow("start 05") << "05" << true << 5000;
        QTest::newRow("do not start 12") << "12" << false << 12000;
        QTest::newRow("start 0") << "0" << true << -1;
        QTest::newRow("start 61") << "61" << true << -1;
        QTest::newRow("start x") << "x" << true << -1;
        QTest::newRow("start empty") << "" << true << -1;
        QTest::newRow("start 1.5") << "1.5" << true << -1;
        QTest::newRow("start 100") << "100" << true << -1;
        QTest::newRow("do not start 0") << "0" << false << -1;
    }
    void applyingTheInterval() {
        QFETCH(QString, text);
        QFETCH(bool, starten);
        QFETCH(int, intervall);
        ScriptedDialogs script;
        // Only a refusal opens a box, so only then is an answer laid ready.
        if (intervall < 0)
            script.answer(platform::Answer::Ok);
        // This must not be 3000: a refusal resets the field to 3, and a timer wrongly set from
        // that could not be told from an untouched one.
        m_timer1.setInterval(7000);
        auto d = dialog();
        d->txtInterval->setText(text);
        // Both buttons apply the interval after the same check; they differ only in the key they
        // send.
        QTest::mouseClick(starten ? d->btnStarten : d->btnNichtStarten, Qt::LeftButton);
        if (intervall < 0) {
            QCOMPARE(script.texts(), QStringList{settings::text(2186)});
            QCOMPARE(script.shown().first().buttons, platform::Buttons::Ok);
            QCOMPARE(d->txtInterval->text(), QString("3"));
            QCOMPARE(m_timer1.interval(), 7000);
            QVERIFY(m_tasten.isEmpty());
            QVERIFY(d->isVisible());
            return;
        }
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(m_timer1.interval(), intervall);
        // Starting sends key code 117 with shift 2, not starting sends 118 with shift 0, each
        // exactly once.
        QCOMPARE(m_tasten, (QList<Taste>{starten ? Taste{117, 2} : Taste{118, 0}}));
        // An accepted text stays as typed, so 05 is not rewritten to 5 although the timer runs at
        // 5000.
        QCOMPARE(d->txtInterval->text(), text);
        QVERIFY(!d->isVisible());
    }

    // Enter presses the start button; Esc does nothing.
    void enterStartsEscDoesNothing() {
        auto d = dialog();
        d->txtInterval->setFocus();
        // The 9 gives 9000, which differs from the 3000 set in init, so the timer check proves
        // that Enter applied the field.
        d->txtInterval->setText("9");
        // A plain Qt dialog closes on Escape, so this form has to hold the key back; it must not
        // reach the dispatcher either.
        QTest::keyClick(d->txtInterval, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QVERIFY(m_tasten.isEmpty());
        QTest::keyClick(d->txtInterval, Qt::Key_Return);
        QCOMPARE(m_tasten, (QList<Taste>{{117, 2}}));
        QCOMPARE(m_timer1.interval(), 9000);
        QVERIFY(!d->isVisible());
    }

    // One arrow step changes the brightness by 1, a track click by 10; each
    // move hands the value over, hides the dialog and shows the picture again.
    void theScrollBarSetsTheBrightness_data() {
        // The bar starts at 80 and runs from 0 to 175, which gives 80 + 1 = 81 for an arrow and 80
        // - 10 = 70 for a track click.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("wert");
        QTest::newRow("arrow right") << int(QAbstractSlider::SliderSingleStepAdd) << 81;
        QTest::newRow("arrow left") << int(QAbstractSlider::SliderSingleStepSub) << 79;
        QTest::newRow("track right") << int(QAbstractSlider::SliderPageStepAdd) << 90;
        QTest::newRow("track left") << int(QAbstractSlider::SliderPageStepSub) << 70;
        QTest::newRow("to the end") << int(QAbstractSlider::SliderToMaximum) << 175;
        QTest::newRow("to the start") << int(QAbstractSlider::SliderToMinimum) << 0;
    }
    void theScrollBarSetsTheBrightness() {
        QFETCH(int, action);
        QFETCH(int, wert);
        auto d = dialog();
        // triggerAction moves the bar by its own step sizes, as a user's click does, so the steps
        // are tested along with the handler.
        d->HScroll1->triggerAction(QAbstractSlider::SliderAction(action));
        // A list with one element also proves that a single move hands its value over only once.
        QCOMPARE(m_helligkeit, QList<int>{wert});
        QCOMPARE(d->txtHelligkeit->text(), QString::number(wert));
        QCOMPARE(m_bildAnzeigen, 1);
        QVERIFY(!d->isVisible());
    }

    // The reset hands 80 over and redraws, also when the bar stands at 80;
    // from elsewhere the bar's own move redraws once more.
    void resetBringsBackEighty_data() {
        QTest::addColumn<int>("vorher");
        // At 80 the bar does not move, so only the reset itself redraws. From 120 the bar's change
        // to 80 redraws as well, which makes two.
        QTest::addColumn<int>("anzeigen");
        QTest::newRow("at 80") << 80 << 1;
        QTest::newRow("at 120") << 120 << 2;
    }
    void resetBringsBackEighty() {
        QFETCH(int, vorher);
        QFETCH(int, anzeigen);
        auto d = dialog();
        // Moving to 120 already counts as a brightness change: it records a value, redraws and
        // hides the dialog. The records are therefore cleared and the dialog shown again before
        // the reset is pressed.
        d->HScroll1->setValue(vorher);
        m_helligkeit.clear();
        m_bildAnzeigen = 0;
        d->show();
        QTest::mouseClick(d->btnZurücksetzen, Qt::LeftButton);
        QCOMPARE(d->HScroll1->value(), 80);
        QCOMPARE(d->txtHelligkeit->text(), QString("80"));
        // How often the value is handed over is left open; only the last one has to be 80. The
        // list must not be empty, because last() requires an element.
        QVERIFY(!m_helligkeit.isEmpty());
        QCOMPARE(m_helligkeit.last(), 80);
        QCOMPARE(m_bildAnzeigen, anzeigen);
        QVERIFY(!d->isVisible());
    }

    // Grey is the system's button face, black is black; each applies at once
    // and hides the dialog, also when clicked while already selected.
    void backgroundColour() {
        auto d = dialog();
        // The grey is taken from the palette, since it depends on the system's style and is no
        // fixed colour.
        const QColor grau = QApplication::palette().color(QPalette::Button);
        // A radio button reacts only on its indicator and label, and the middle of a wide one can
        // miss both. Six pixels from the left at half height meets the indicator.
        QTest::mouseClick(d->optGrau, Qt::LeftButton, {}, QPoint(6, d->optGrau->height() / 2));
        QCOMPARE(m_hintergrund, QList<QColor>{grau});
        QVERIFY(d->optGrau->isChecked());
        QVERIFY(!d->isVisible());
        d->show();
        // The button is already checked, so its state does not change and no toggled signal comes;
        // the colour has to be applied on the click itself.
        QTest::mouseClick(d->optGrau, Qt::LeftButton, {}, QPoint(6, d->optGrau->height() / 2));
        QCOMPARE(m_hintergrund, (QList<QColor>{grau, grau}));
        d->show();
        QTest::mouseClick(d->optSchwarz, Qt::LeftButton, {},
                          QPoint(6, d->optSchwarz->height() / 2));
        QCOMPARE(m_hintergrund, (QList<QColor>{grau, grau, QColor(Qt::black)}));
        QVERIFY(!d->isVisible());
        // Choosing a colour sends no key and does not ask for the picture again, unlike the
        // interval and the brightness.
        QVERIFY(m_tasten.isEmpty());
        QCOMPARE(m_bildAnzeigen, 0);
    }

    void startValuesAndCaptions() {
        auto d = dialog();
        QCOMPARE(d->txtInterval->text(), QString("3"));
        QCOMPARE(d->HScroll1->value(), 80);
        QCOMPARE(d->HScroll1->minimum(), 0);
        QCOMPARE(d->HScroll1->maximum(), 175);
        QCOMPARE(d->HScroll1->singleStep(), 1);
        QCOMPARE(d->HScroll1->pageStep(), 10);
        QVERIFY(d->optSchwarz->isChecked());
        QVERIFY(!d->optGrau->isChecked());
        // The dialog is shown at this point, so the field itself must be hidden; it still carries
        // the brightness as text.
        QVERIFY(!d->txtHelligkeit->isVisible());
        QCOMPARE(d->txtHelligkeit->text(), QString("80"));
        QCOMPARE(d->windowTitle(), QString::fromUtf8("Werte einstellen"));
        QCOMPARE(d->btnNichtStarten->text(), QString("Automatik &nicht starten=F7"));
        // This caption comes from the program's text table, so it is compared with the entry and
        // not with a literal.
        QCOMPARE(d->Frame4->title(), settings::text(3050));
        QCOMPARE(d->optGrau->text(), QString("Grau"));
        // Nothing handed over by merely opening.
        QVERIFY(m_tasten.isEmpty() && m_helligkeit.isEmpty() && m_hintergrund.isEmpty());
        QCOMPARE(m_bildAnzeigen, 0);
    }

    void placement_data() {
        QTest::addColumn<bool>("fenstermodus");
        QTest::newRow("window mode") << true;
        QTest::newRow("full screen") << false;
    }
    void placement() {
        QFETCH(bool, fenstermodus);
        m_fenstermodus = fenstermodus;
        // The viewer is shown first so that its position is settled before the dialog reads it.
        m_viewer->show();
        auto d = dialog();
        // In window mode the dialog takes the viewer's own position. In full screen it goes to a
        // fixed place given in twips: with 15 twips to the pixel, 3270 and 3900 are 218 and 260
        // pixels.
        const QPoint erwartet =
            fenstermodus ? m_viewer->pos()
                         : QPoint(platform::twipsToPixelsX(3270), platform::twipsToPixelsY(3900));
        QCOMPARE(d->pos(), erwartet);
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        // Not modal, so the viewer stays usable while the dialog is open.
        QVERIFY(!d->isModal());
    }
};

} // namespace

// Supplies main with the application object that the widgets need before any of them can be
// created.
QTEST_MAIN(WertxFormTest)
#include "tst_wertxform.moc"
