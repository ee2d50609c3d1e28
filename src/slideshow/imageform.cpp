/*
 * Shows the slide show's picture and turns mouse and key input into calls on others. Image1's
 * signals arrive in the three mouse handlers, which leave the work to the display functions of the
 * same names and hand them this window's drag coordinates. When a rectangle is to be enlarged, a
 * callback leads back to zoomFensterZeigen, which takes its corners from StartX to EndY. Keys
 * pressed here and in the zoom window go to the same dispatcher, the start window's.
 */
#include "slideshow/imageform.h"

#include "commands/weitergabe.h"
#include "display/lupenmaus.h"
#include "display/lupenrechteck.h"
#include "display/zoomform.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "slideshow/vadidizform.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QKeyEvent>

namespace slideshow {

namespace {

// Less than this is no rectangle to zoom: 100 twips across, 75 down (the
// viewer's is larger).
constexpr long kMindestBreite = 100, kMindestHöhe = 75;

} // namespace

ImageForm::ImageForm(VadidizForm& vadidiz, QWidget* parent) : QWidget(parent), m_vadidiz(vadidiz) {
    setObjectName(QStringLiteral("ImageForm"));
    // No system menu and no close box: the show ends by its keys.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    resize(platform::twipsToPixelsX(4680), platform::twipsToPixelsY(3195));

    Image1 = new platform::ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    connect(Image1, &platform::ImageControl::mouseDown, this, &ImageForm::Image1_MouseDown);
    connect(Image1, &platform::ImageControl::mouseMove, this, &ImageForm::Image1_MouseMove);
    connect(Image1, &platform::ImageControl::mouseUp, this, &ImageForm::Image1_MouseUp);
    connect(Image1, &platform::ImageControl::resolutionWanted, this,
            [this](const QSize& size) { m_vadidiz.image1Auflösung(size); });
    // Created after Image1, so that it stacks above that sibling and the rectangle shows over the
    // picture.
    Shape1 = new display::LupenRechteck(this);
    setFocusPolicy(Qt::StrongFocus);
}

// Changes a copy of the palette, so the other colour roles stay as they are; hintergrund() reads
// the same role back.
void ImageForm::setHintergrund(const QColor& farbe) {
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
}

QColor ImageForm::hintergrund() const {
    return palette().color(QPalette::Window);
}

double ImageForm::image1Left() const {
    return display::twipsGeometrie(*Image1).left;
}
double ImageForm::image1Top() const {
    return display::twipsGeometrie(*Image1).top;
}
double ImageForm::image1Width() const {
    return display::twipsGeometrie(*Image1).width;
}
double ImageForm::image1Height() const {
    return display::twipsGeometrie(*Image1).height;
}

void ImageForm::setImage1Twips(double left, double top, double width, double height) {
    display::setTwipsGeometrie(*Image1, {left, top, width, height});
}

// Put together anew for each press and release. The list pick flag is the one ListBoxForm::Pick
// sets. The callbacks capture this, so the bundle must not outlive the window.
display::LupenMaus ImageForm::lupenMaus() {
    display::LupenRegeln regeln;
    regeln.mindestBreite = kMindestBreite;
    regeln.mindestHöhe = kMindestHöhe;
    regeln.rechteckNachListenwahl = true;
    regeln.zuKleinMisstRechteck = true;
    return {*Image1,
            *Shape1,
            {StartX, StartY, EndX, EndY, m_rechteckRechts},
            m_vadidiz.zustand.RechteckLupeScharf,
            m_vadidiz.zustand.blnListBoxNeuDblClick,
            regeln,
            [this] { HilfeBoxZeigen(); },
            [this] { m_vadidiz.hilfeBoxSchliessen(); },
            [this] { zoomFensterZeigen(); }};
}

void ImageForm::Image1_MouseDown(int button, int, double xPixel, double yPixel) {
    display::Image1_MouseDown(lupenMaus(), button, xPixel, yPixel);
}

// A move needs neither the rules nor the callbacks, so it gets its values directly. PIV is 3 for a
// picture 3000 pixels wide that is shown 1000 wide.
void ImageForm::Image1_MouseMove(int button, int, double xPixel, double yPixel) {
    display::Image1_MouseMove(button, xPixel, yPixel,
                              {StartX, StartY, EndX, EndY, m_rechteckRechts}, *Shape1,
                              m_vadidiz.xyPos(), PIV);
}

void ImageForm::Image1_MouseUp(int button, int, double xPixel, double yPixel) {
    display::Image1_MouseUp(lupenMaus(), button, xPixel, yPixel);
}

// The help stays above other windows and could cover the enlarged picture, so it is closed first.
void ImageForm::zoomFensterZeigen() {
    m_vadidiz.hilfeBoxSchliessen();
    display::ZoomForm::Anbindung a =
        display::ZoomForm::ausBild(*Image1, StartX, StartY, EndX, EndY);
    a.Form_KeyDown = commands::verteilerVon(m_vadidiz);
    // A zoom window that cannot open leaves the picture as it was.
    display::ZoomForm::zeigen(std::move(a), this);
}

void ImageForm::HilfeBoxZeigen() {
    m_vadidiz.hilfeBoxZeigen();
}

// A key that keyDown does not take falls to QWidget, which leaves it to the parent.
void ImageForm::keyPressEvent(QKeyEvent* event) {
    if (!platform::keyDown(event, commands::verteilerVon(m_vadidiz)))
        QWidget::keyPressEvent(event);
}

} // namespace slideshow
