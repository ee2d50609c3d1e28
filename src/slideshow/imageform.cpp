#include "slideshow/imageform.h"

#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "display/lupenmaus.h"
#include "display/lupenrechteck.h"
#include "display/zoomform.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "slideshow/vadidizform.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QKeyEvent>

namespace slideshow {

namespace {

// Less than this is no rectangle to zoom: 100 twips across, 75 down.
constexpr long kMindestBreite = 100, kMindestHoehe = 75;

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
            [this](const QSize& size) { m_vadidiz.image1Aufloesung(size); });
    Shape1 = new viewer::LupenRechteck(this);
    setFocusPolicy(Qt::StrongFocus);
}

void ImageForm::setHintergrund(const QColor& farbe) {
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
}

QColor ImageForm::hintergrund() const {
    return palette().color(QPalette::Window);
}

double ImageForm::image1Left() const {
    return viewer::twipsGeometrie(*Image1).left;
}
double ImageForm::image1Top() const {
    return viewer::twipsGeometrie(*Image1).top;
}
double ImageForm::image1Width() const {
    return viewer::twipsGeometrie(*Image1).width;
}
double ImageForm::image1Height() const {
    return viewer::twipsGeometrie(*Image1).height;
}

void ImageForm::setImage1Twips(double left, double top, double width, double height) {
    viewer::setTwipsGeometrie(*Image1, {left, top, width, height});
}

void ImageForm::Image1_MouseDown(int button, int, double xPixel, double yPixel) {
    const long x = viewer::ganzeTwips(xPixel * platform::twipsPerPixelX());
    const long y = viewer::ganzeTwips(yPixel * platform::twipsPerPixelY());
    if (m_vadidiz.blnListBoxNeuDblClick || m_vadidiz.RechteckLupeScharf ||
        button != platform::MouseButton::Left) {
        if (button == platform::MouseButton::Left) {
            Shape1->resize(0, 0);
            StartX = EndX = x;
            StartY = EndY = y;
            Shape1->move(Image1->x() + qRound(xPixel), Image1->y() + qRound(yPixel));
            Shape1->show();
            Shape1->raise();
        }
        Image1->update();
        return;
    }
    // The start of a drag that moves the picture.
    StartX = x;
    StartY = y;
}

void ImageForm::Image1_MouseMove(int button, int, double xPixel, double yPixel) {
    viewer::Image1_MouseMove(button, xPixel, yPixel, {StartX, StartY, EndX, EndY, m_rechteckRechts},
                             *Shape1, m_vadidiz.xyPos(), PIV);
}

void ImageForm::Image1_MouseUp(int button, int, double xPixel, double yPixel) {
    const double x = xPixel * platform::twipsPerPixelX();
    const double y = yPixel * platform::twipsPerPixelY();
    if (!m_vadidiz.RechteckLupeScharf && !m_vadidiz.blnListBoxNeuDblClick &&
        button == platform::MouseButton::Left) {
        // The picture jumps at the release; it does not follow the drag.
        setImage1Twips(image1Left() + x - StartX, image1Top() + y - StartY, image1Width(),
                       image1Height());
        return;
    }
    m_vadidiz.blnListBoxNeuDblClick = false;
    if (button == platform::MouseButton::Right && !Shape1->isVisible()) {
        HilfeBoxZeigen();
        return;
    }
    // A release that only ends a double click in the file list.
    if (!Shape1->isVisible())
        return;
    const auto shapeEnde = [this] {
        EndX = StartX + viewer::ganzeTwips(Shape1->width() * platform::twipsPerPixelX());
        EndY = StartY + viewer::ganzeTwips(Shape1->height() * platform::twipsPerPixelY());
    };
    if (m_vadidiz.RechteckLupeScharf) {
        if (EndX == StartX || EndY == StartY) {
            Shape1->hide();
            m_vadidiz.hilfeBoxSchliessen();
            platform::msgBox(settings::text(2049) + platform::CrLf + settings::text(2050) +
                             platform::CrLf + platform::CrLf + settings::text(2051));
            Image1->update();
            return;
        }
        if (EndX - StartX < kMindestBreite || EndY - StartY < kMindestHoehe) {
            platform::msgBox(settings::text(2052) + platform::CrLf + settings::text(2053) +
                             platform::CrLf + settings::text(2054) + platform::CrLf +
                             settings::text(2055));
            shapeEnde();
            return;
        }
    }
    shapeEnde();
    zoomFensterZeigen();
}

void ImageForm::zoomFensterZeigen() {
    m_vadidiz.hilfeBoxSchliessen();
    viewer::ZoomForm::Anbindung a = viewer::ZoomForm::ausBild(*Image1, StartX, StartY, EndX, EndY);
    a.Form_KeyDown = [this](int& keyCode, int& shift) { m_vadidiz.Form_KeyDown(keyCode, shift); };
    // A zoom window that cannot open leaves the picture as it was.
    viewer::ZoomForm::zeigen(std::move(a), this);
}

void ImageForm::HilfeBoxZeigen() {
    m_vadidiz.hilfeBoxZeigen();
}

void ImageForm::keyPressEvent(QKeyEvent* event) {
    if (!platform::keyDown(
            event, [this](int& keyCode, int& shift) { m_vadidiz.Form_KeyDown(keyCode, shift); }))
        QWidget::keyPressEvent(event);
}

} // namespace slideshow
