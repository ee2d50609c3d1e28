// The zoom window's enlargement (the rectangle's width fills the screen's
// width; smaller sides centred), its refusals, its keys; the position window's
// keys and captions.

#include "display/xypos.h"
#include "display/zoomform.h"
#include "picture/imagecontrol.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "taste.h"
#include "window/twips.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using display::XYPos;
using display::ZoomForm;

namespace {} // namespace

Q_DECLARE_METATYPE(Taste)

namespace {

const QSize bildschirm(1920, 1080);

double screenW() {
    return std::round(platform::pixelsToTwipsX(bildschirm.width()));
}
double screenH() {
    return std::round(platform::pixelsToTwipsY(bildschirm.height()));
}

QList<ZoomForm*> offeneZoomFenster() {
    QList<ZoomForm*> offen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* z = qobject_cast<ZoomForm*>(w); z && z->isVisible())
            offen << z;
    }
    return offen;
}

class ZoomFormTest : public QObject {
    Q_OBJECT

    QList<Taste> m_tasten;
    QList<bool> m_sichtbarBeimAufruf;
    QWidget* m_fenster = nullptr; // the window whose visibility the dispatcher records

    std::function<void(int&, int&)> dispatcher() {
        return [this](int& keyCode, int& shift) {
            m_tasten << Taste{keyCode, shift};
            m_sichtbarBeimAufruf << (m_fenster && m_fenster->isVisible());
        };
    }

    ZoomForm::Anbindung zoom(double bildBreite, double bildHoehe, long startX, long startY,
                             long endX) {
        ZoomForm::Anbindung a;
        a.Form_KeyDown = dispatcher();
        a.bild = QImage(40, 30, QImage::Format_RGB32);
        a.bild.fill(Qt::darkGreen);
        a.bildBreite = bildBreite;
        a.bildHoehe = bildHoehe;
        a.StartX = startX;
        a.StartY = startY;
        a.EndX = endX;
        a.EndY = startY + (endX - startX) * 3 / 4;
        a.bildschirm = bildschirm;
        return a;
    }

private Q_SLOTS:
    void init() {
        settings::module1().Sprache = 0;
        m_tasten.clear();
        m_sichtbarBeimAufruf.clear();
        m_fenster = nullptr;
    }

    // Place and size of the enlarged picture, in twips on the screen.
    void enlargement_data() {
        const double W = screenW(), H = screenH();
        QTest::addColumn<double>("bildBreite");
        QTest::addColumn<double>("bildHoehe");
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("startY");
        QTest::addColumn<int>("endX");
        QTest::addColumn<QRectF>("erwartet");
        // A screen-wide picture, rectangle over its left part: F = W / 7200
        // = 4 at 15 twips a pixel; wider and higher than the screen, so the
        // rectangle's corner lies at the window's corner.
        const double f1 = W / 7200;
        QTest::newRow("left part of a screen-wide picture")
            << W << H << 3000 << 1500 << 10200
            << QRectF(-3000 * f1, -1500 * f1, std::round(W * f1), H * f1);
        // The rectangle reaches beyond a narrow picture's right edge: the
        // enlargement is narrower and lower than the screen, centred.
        const double f2 = W / 9600;
        const double b2 = std::round(7200 * f2), h2 = 4000 * f2;
        QTest::newRow("narrower and lower: centred")
            << 7200.0 << 4000.0 << 0 << 0 << 9600 << QRectF((W - b2) / 2, (H - h2) / 2, b2, h2);
        // A flat picture: wider than the screen, but lower: centred vertically.
        const double f3 = W / 14400;
        const double h3 = 3000 * f3;
        QTest::newRow("flat picture: centred vertically")
            << W << 3000.0 << 7200 << 600 << 21600
            << QRectF(-7200 * f3, (H - h3) / 2, std::round(W * f3), h3);
    }
    void enlargement() {
        QFETCH(double, bildBreite);
        QFETCH(double, bildHoehe);
        QFETCH(int, startX);
        QFETCH(int, startY);
        QFETCH(int, endX);
        QFETCH(QRectF, erwartet);
        ZoomForm z(zoom(bildBreite, bildHoehe, startX, startY, endX));
        QVERIFY(z.Form_Load());
        QCOMPARE(z.bildschirmBreite(), screenW());
        QCOMPARE(z.faktor(), screenW() / (endX - startX));
        const QRect g = z.ImageZoom->geometry();
        QCOMPARE(g.x(), platform::twipsToPixelsX(erwartet.x()));
        QCOMPARE(g.y(), platform::twipsToPixelsY(erwartet.y()));
        QCOMPARE(g.width(), platform::twipsToPixelsX(erwartet.width()));
        QCOMPARE(g.height(), platform::twipsToPixelsY(erwartet.height()));
        QCOMPARE(z.ImageZoom->picture().pixelColor(0, 0), QColor(Qt::darkGreen));
        QCOMPARE(z.windowTitle(), QString("Zoom"));
        QVERIFY(z.windowState().testFlag(Qt::WindowMaximized));
    }

    // A very narrow rectangle on a screen-wide picture asks for a width the
    // display cannot take: 2066, and no zoom window stays open.
    void aTooWideEnlargementIsRefused() {
        ScriptedDialogs script;
        script.answer(platform::Answer::Ok);
        ZoomForm::zeigen(zoom(screenW(), screenH(), 3000, 1500, 3001));
        QCOMPARE(script.texts(), QStringList{settings::text(2066)});
        QVERIFY(offeneZoomFenster().isEmpty());
        QVERIFY(m_tasten.isEmpty());
    }

    // The largest width the control takes still opens.
    void theLargestWidthStillOpens() {
        ScriptedDialogs script;
        const double max = platform::ImageControl::maximumExtent() * platform::twipsPerPixelX();
        // F = W / breite; the picture's width W * F stays within the maximum.
        const long breite = long(std::ceil(screenW() * screenW() / max)) + 1;
        ZoomForm z(zoom(screenW(), screenH(), 0, 0, breite));
        QVERIFY(z.Form_Load());
        QVERIFY(z.ImageZoom->width() <= platform::ImageControl::maximumExtent());
        QVERIFY(z.ImageZoom->width() > platform::ImageControl::maximumExtent() / 2);
    }

    // A drag that never grew the rectangle gives no factor: nothing opens
    // and nothing is said.
    void aRectangleWithoutWidthOpensNothing() {
        ScriptedDialogs script;
        ZoomForm::zeigen(zoom(screenW(), screenH(), 3000, 1500, 3000));
        QVERIFY(script.shown().isEmpty());
        QVERIFY(offeneZoomFenster().isEmpty());
    }

    // Any key closes the window first, then goes on to the dispatcher; Esc
    // is handed over like every other key.
    void aKeyClosesTheWindowAndGoesOn_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Taste>("taste");
        QTest::newRow("F3") << int(Qt::Key_F3) << Taste{114, 0};
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Taste{27, 0};
    }
    void aKeyClosesTheWindowAndGoesOn() {
        QFETCH(int, qtKey);
        QFETCH(Taste, taste);
        QList<ZoomForm*> gesehen;
        QTimer::singleShot(0, this, [&] {
            gesehen = offeneZoomFenster();
            if (gesehen.size() != 1)
                return;
            m_fenster = gesehen.first();
            QTest::keyClick(gesehen.first(), Qt::Key(qtKey));
        });
        // Never left hanging: whatever happens, the window closes.
        QTimer::singleShot(5000, this, [] { ZoomForm::schließenAlle(); });
        ZoomForm::zeigen(zoom(screenW(), screenH(), 3000, 1500, 10200));
        QCOMPARE(gesehen.size(), 1);
        QCOMPARE(m_tasten, QList<Taste>{taste});
        QCOMPARE(m_sichtbarBeimAufruf, QList<bool>{false});
        QVERIFY(offeneZoomFenster().isEmpty());
    }

    // The automatic advance closes an open zoom window without a key.
    void closingAllEndsTheModalShow() {
        bool offen = false;
        QTimer::singleShot(0, this, [&] {
            offen = offeneZoomFenster().size() == 1;
            ZoomForm::schließenAlle();
        });
        QTimer::singleShot(5000, this, [] { ZoomForm::schließenAlle(); });
        ZoomForm::zeigen(zoom(screenW(), screenH(), 3000, 1500, 10200));
        QVERIFY(offen);
        QVERIFY(m_tasten.isEmpty());
        QVERIFY(offeneZoomFenster().isEmpty());
    }

    // The position window: a key hides it, then goes to the dispatcher.
    void positionWindowHidesAndForwardsKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Taste>("taste");
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << Taste{114, 0};
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << Taste{66, 2};
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << Taste{27, 0};
    }
    void positionWindowHidesAndForwardsKeys() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(Taste, taste);
        XYPos pos({{{nullptr, {}}, dispatcher()}});
        m_fenster = &pos;
        pos.show();
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(&pos, &press);
        QCOMPARE(m_tasten, QList<Taste>{taste});
        QCOMPARE(m_sichtbarBeimAufruf, QList<bool>{false});
        QVERIFY(!pos.isVisible());
    }

    void positionWindowCaptionsAndValues_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 3000;
    }
    void positionWindowCaptionsAndValues() {
        QFETCH(int, sprache);
        settings::module1().Sprache = sprache;
        XYPos pos({{{nullptr, {}}, dispatcher()}});
        QCOMPARE(pos.windowTitle(), settings::text(1100));
        QCOMPARE(pos.Label2->text(), settings::text(1101));
        QCOMPARE(pos.lbl1->text(), QString("X:"));
        QCOMPARE(pos.Label1->text(), QString("Y:"));
        pos.zeigeBildgröße(QSize(4000, 3000));
        QCOMPARE(pos.lblBildgröße->text(), QString("4000 x 3000"));
        QVERIFY(pos.windowFlags().testFlag(Qt::Tool));
    }

    // Window mode puts it at the viewer's top left; otherwise its place is
    // left to the window system.
    void positionWindowPlacement() {
        QWidget viewer;
        viewer.setGeometry(210, 120, 400, 300);
        viewer.show();
        XYPos imFenster({{{&viewer, [] { return true; }}, dispatcher()}});
        QCOMPARE(imFenster.pos(), viewer.pos());
        XYPos vollbild({{{&viewer, [] { return false; }}, dispatcher()}});
        QVERIFY(vollbild.pos() != viewer.pos());
    }
};

} // namespace

QTEST_MAIN(ZoomFormTest)
#include "tst_zoomform.moc"
