// The trial windows the program carries without ever opening them.
#include "slideshow/testx.h"

#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "display/lupenmaus.h"
#include "display/lupenrechteck.h"
#include "display/zoomschritte.h"
#include "openwith/dateinameoeffnen.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/modal.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace slideshow {

namespace {

// A drag smaller than this is no rectangle to zoom: 150 twips across, 112 down.
constexpr long kTestMindestBreite = 150, kTestMindestHöhe = 112;

// Gives the screen size in whole twips, since all geometry in these windows is reckoned in twips
// and not in pixels. Without any screen it falls back to 1024 by 768 pixels, which at 15 twips per
// pixel gives 15360 by 11520.
QSizeF bildschirmTwips(const QWidget& fenster) {
    const QScreen* s = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    const QSize pixel = s ? s->geometry().size() : QSize(1024, 768);
    return {double(qRound(pixel.width() * platform::twipsPerPixelX())),
            double(qRound(pixel.height() * platform::twipsPerPixelY()))};
}

} // namespace

// The mouse handlers are wired and both children exist before Form_Load runs, because Form_Load
// goes straight on to anzeigen, which uses Image1. Image1 starts hidden, so nothing shows if the
// first load fails.
TestX::TestX(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TestX"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Form1"));
    setWindowState(Qt::WindowMaximized);
    setFocusPolicy(Qt::StrongFocus);
    Image1 = new platform::ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    connect(Image1, &platform::ImageControl::mouseDown, this, &TestX::Image1_MouseDown);
    connect(Image1, &platform::ImageControl::mouseMove, this, &TestX::Image1_MouseMove);
    connect(Image1, &platform::ImageControl::mouseUp, this, &TestX::Image1_MouseUp);
    Shape1 = new display::LupenRechteck(this);
    Form_Load();
}

// The path is fixed once here; F3 reads the same file again and F5 hands the same path on.
void TestX::Form_Load() {
    m_bildPfad = QDir(settings::module1().AppPath).filePath(QStringLiteral("test.jpg"));
    anzeigen();
}

// Measures the screen anew at each call, so F3 also adapts to a changed screen. Image1 is hidden
// before the load and shown again only on success: a file that cannot be read leaves the window
// empty, without a message.
void TestX::anzeigen() {
    platform::setMousePointer(platform::Pointer::Hourglass);
    Image1->hide();
    const platform::LoadedPicture bild = platform::loadPicture(m_bildPfad);
    const QSizeF bildschirm = bildschirmTwips(*this);
    m_bildschirmBreite = bildschirm.width();
    m_bildschirmHoehe = bildschirm.height();
    if (bild.ok()) {
        const double breite = bild.size.width() * platform::twipsPerPixelX();
        const double hoehe = bild.size.height() * platform::twipsPerPixelY();
        m_seitenverhältnis = breite / hoehe;
        Image1->setPicture(bild.image, bild.size);
        // Width and height are the picture's pixels turned into twips, the unit in which the
        // screen was measured; mixing the two would place the picture wrongly.
        display::setTwipsGeometrie(*Image1, display::einpassen(breite, hoehe, m_bildschirmBreite,
                                                               m_bildschirmHoehe, false));
        Image1->show();
    }
    platform::setMousePointer(platform::Pointer::Default);
}

void TestX::image1Setzen(double left, double top, double width, double height) {
    display::setTwipsGeometrie(*Image1, {left, top, width, height});
}

// The handler gets the key code by reference, so Form_KeyDown can set it to 0 to consume the key.
// What keyDown does not take goes on to QWidget.
void TestX::keyPressEvent(QKeyEvent* event) {
    if (!platform::keyDown(event,
                           [this](int& keyCode, int& shift) { Form_KeyDown(keyCode, shift); }))
        QWidget::keyPressEvent(event);
}

// Every key first removes a drawn rectangle, whatever else it does. Modifiers are compared exactly
// for the arrows, Z and O, so Ctrl+Shift+Z does not arm the magnifier, while the F keys act with
// any modifier.
void TestX::Form_KeyDown(int& keyCode, int shift) {
    namespace Key = platform::Key;
    Shape1->hide();
    platform::setMousePointer(platform::Pointer::Hourglass);
    if (shift == platform::Shift::ShiftMask)
        verschieben(keyCode);
    größeOderAnzeige(keyCode);
    if (shift == platform::Shift::CtrlMask && keyCode == Key::letter('Z'))
        m_lupeScharf = true;
    if (shift == platform::Shift::CtrlMask && keyCode == Key::letter('O'))
        m_lupeScharf = false;
    platform::setMousePointer(platform::Pointer::Default);
}

// Shifts the picture from where it stands now and keeps its size. No edge stops it, so repeated
// keys can push it wholly off the screen; F3 fits and centres it again. At 15 twips per pixel a
// step across is about 267 pixels, a step up or down about 133.
void TestX::verschieben(int keyCode) {
    namespace Key = platform::Key;
    const display::TwipsRechteck g = display::twipsGeometrie(*Image1);
    switch (keyCode) {
    case Key::Left:
        image1Setzen(g.left - 4000, g.top, g.width, g.height);
        break;
    case Key::Right:
        image1Setzen(g.left + 4000, g.top, g.width, g.height);
        break;
    case Key::Up:
        image1Setzen(g.left, g.top - 2000, g.width, g.height);
        break;
    case Key::Down:
        image1Setzen(g.left, g.top + 2000, g.width, g.height);
        break;
    default:
        break;
    }
}

void TestX::größeOderAnzeige(int& keyCode) {
    namespace Key = platform::Key;
    const display::TwipsRechteck g = display::twipsGeometrie(*Image1);
    const display::Raster raster{platform::twipsPerPixelX(), platform::twipsPerPixelY()};
    // Still a pixel count, despite the name: only the multiplication by the raster in the F4 case
    // turns it into the twips that the limit needs.
    const double maxTwips = platform::ImageControl::maximumExtent();
    switch (keyCode) {
    case Key::F1:
        // No proportions are watched here: the picture halves each time.
        display::setTwipsGeometrie(*Image1, display::verkleinern(g, 0, m_bildschirmBreite,
                                                                 m_bildschirmHoehe, false, raster)
                                                .rechteck);
        // Zero tells the caller that the key is used up. The tests for Z and O that follow in
        // Form_KeyDown then match nothing, which is harmless as they name other keys.
        keyCode = 0;
        break;
    case Key::F3:
        anzeigen();
        break;
    case Key::F4:
        display::setTwipsGeometrie(
            *Image1, display::vergrößern(g, m_bildschirmBreite, m_bildschirmHoehe, false,
                                         maxTwips * raster.tppX, maxTwips * raster.tppY)
                         .rechteck);
        keyCode = 0;
        break;
    case Key::F5:
        // Only a picture goes to the desktop, as everywhere in the program.
        if (openwith::prüfeÖffnen(m_bildPfad) == openwith::Öffenbarkeit::Öffnen)
            openwith::desktopÖffner().oeffnen(m_bildPfad);
        break;
    default:
        break;
    }
}

// Start and end are set to the same point, so a release without any drag is recognised in
// Image1_MouseUp by their equality. The start is kept even when the magnifier is off, because
// moving the picture by mouse is reckoned from it.
void TestX::Image1_MouseDown(int button, int, double xPixel, double yPixel) {
    if (button != platform::MouseButton::Left)
        return;
    const long x = display::ganzeTwips(xPixel * platform::twipsPerPixelX());
    const long y = display::ganzeTwips(yPixel * platform::twipsPerPixelY());
    StartX = EndX = x;
    StartY = EndY = y;
    if (!m_lupeScharf)
        return;
    Shape1->resize(0, 0);
    // The mouse position counts from Image1's corner, but Shape1 is a child of the window, so
    // Image1's own position has to be added.
    Shape1->move(Image1->x() + qRound(xPixel), Image1->y() + qRound(yPixel));
    Shape1->show();
    Shape1->raise();
}

void TestX::Image1_MouseMove(int button, int, double xPixel, double yPixel) {
    display::Image1_MouseMove(button, xPixel, yPixel,
                              {StartX, StartY, EndX, EndY, m_rechteckRechts}, *Shape1, nullptr, 1);
}

// What a release means depends on the magnifier: disarmed, the left button moves the picture;
// armed, it closes the rectangle and opens the zoom window.
void TestX::Image1_MouseUp(int button, int, double xPixel, double yPixel) {
    if (!m_lupeScharf && button == platform::MouseButton::Left) {
        const display::TwipsRechteck g = display::twipsGeometrie(*Image1);
        // Image1 has stayed in place during the drag, so release minus press is the whole
        // distance. Pressed at 1500 and released at 2100 with the left edge at 300, the picture
        // goes to 900.
        image1Setzen(g.left + xPixel * platform::twipsPerPixelX() - StartX,
                     g.top + yPixel * platform::twipsPerPixelY() - StartY, g.width, g.height);
        return;
    }
    // An armed press shows the rectangle and any key hides it, so a key during the drag calls off
    // the zoom, as long as the magnifier stays armed.
    if (!Shape1->isVisible())
        return;
    if (EndX == StartX || EndY == StartY) {
        Shape1->hide();
        platform::msgBox(settings::text(2049) + platform::CrLf + settings::text(2050) +
                         platform::CrLf + platform::CrLf + settings::text(2051));
        return;
    }
    // The differences are signed, so an end left of or above the start also counts as too small. A
    // width of 149 twips is refused, one of 150 is enough.
    if (EndX - StartX < kTestMindestBreite || EndY - StartY < kTestMindestHöhe) {
        platform::msgBox(settings::text(2052) + platform::CrLf + settings::text(2053) +
                         platform::CrLf + settings::text(2054) + platform::CrLf +
                         settings::text(2055));
        return;
    }
    // The end is taken again from the rectangle as drawn, so that what is enlarged matches what
    // was seen. With 200 pixels at 15 twips each, EndX becomes StartX + 3000. This has to happen
    // before TestZoomForm is built, as its constructor reads these fields.
    EndX = StartX + display::ganzeTwips(Shape1->width() * platform::twipsPerPixelX());
    EndY = StartY + display::ganzeTwips(Shape1->height() * platform::twipsPerPixelY());
    TestZoomForm zoom(*this);
    platform::showModally(&zoom);
}

// Everything needed is read from testX during construction and no reference is kept, so later
// changes in TestX do not reach this window.
TestZoomForm::TestZoomForm(const TestX& testX, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TestZoomForm"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Zoom"));
    setWindowState(Qt::WindowMaximized);
    ImageZoom = new platform::ImageControl(this);
    ImageZoom->setObjectName(QStringLiteral("ImageZoom"));
    Form_Load(testX);
}

void TestZoomForm::Form_Load(const TestX& testX) {
    const QSizeF bildschirm = bildschirmTwips(testX);
    const display::TwipsRechteck bild = display::twipsGeometrie(*testX.Image1);
    const double maxBreite = platform::ImageControl::maximumExtent() * platform::twipsPerPixelX();
    // A picture at least as wide as the screen is enlarged to its own shown
    // width, a narrower one to the screen's.
    const double ziel = bild.width < bildschirm.width() ? bildschirm.width() : bild.width;
    // EndY is not passed on: the rectangle's left, top and right edges go into the calculation.
    // With a screen 15360 twips wide, a picture of 9000 gets 15360 as its target width, one of
    // 20000 keeps 20000.
    const display::ZoomAnsicht ansicht =
        display::zoomAnsicht(bild.width, bild.height, testX.StartX, testX.StartY, testX.EndX,
                             bildschirm.width(), bildschirm.height(), maxBreite, ziel);
    ImageZoom->setPicture(testX.Image1->picture());
    // A refused enlargement is told, and the window stays open without it.
    if (ansicht.abgelehnt) {
        platform::msgBox(settings::text(2066));
        return;
    }
    display::setTwipsGeometrie(*ImageZoom, ansicht.rechteck);
}

TestForm::TestForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TestForm"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Form1"));
}

} // namespace slideshow
