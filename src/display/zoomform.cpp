/*
 * Shows an enlarged cut of a picture in a maximised window of its own. A caller takes the input
 * from ausBild, adds the dispatcher and hands both to zeigen, which builds the window, has
 * Form_Load compute and place the enlargement, and starts the modal display only if that
 * succeeded. The reckoning is done in twips; pixels come in only where the picture control is
 * sized and moved.
 */
#include "zoomform.h"

#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/modal.h"
#include "window/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include <cmath>

namespace display {

ZoomForm::ZoomForm(Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(QStringLiteral("ZoomForm"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Zoom"));
    setWindowState(Qt::WindowMaximized);
    ImageZoom = new platform::ImageControl(this);
    ImageZoom->setObjectName(QStringLiteral("ImageZoom"));
}

ZoomForm::Anbindung ZoomForm::ausBild(const platform::ImageControl& image1, long StartX,
                                      long StartY, long EndX, long EndY) {
    Anbindung a;
    a.bild = image1.picture();
    // The corners of the rectangle are in twips, so the control's size must be too: at 15 twips
    // per pixel a control 400 pixels wide gives 6000. bildschirm stays empty here, which makes
    // Form_Load take the primary screen.
    a.bildBreite = image1.width() * platform::twipsPerPixelX();
    a.bildHoehe = image1.height() * platform::twipsPerPixelY();
    a.StartX = StartX;
    a.StartY = StartY;
    a.EndX = EndX;
    a.EndY = EndY;
    return a;
}

bool ZoomForm::Form_Load() {
    QSize bildschirm = m_anbindung.bildschirm;
    if (bildschirm.isEmpty()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            bildschirm = screen->size();
    }
    // Set before the width check, so the screen size can be read even after a load that returns
    // false there; the factor then keeps its earlier value.
    m_w = std::round(platform::pixelsToTwipsX(bildschirm.width()));
    m_h = std::round(platform::pixelsToTwipsY(bildschirm.height()));

    const Anbindung& a = m_anbindung;
    // No width, no factor: nothing to show and nothing to tell.
    if (a.EndX <= a.StartX)
        return false;

    ImageZoom->setPicture(a.bild);
    const double maxBreite = platform::ImageControl::maximumExtent() * platform::twipsPerPixelX();
    const ZoomAnsicht ansicht =
        zoomAnsicht(a.bildBreite, a.bildHoehe, a.StartX, a.StartY, a.EndX, m_w, m_h, maxBreite);
    m_f = ansicht.faktor;
    const TwipsRechteck& r = ansicht.rechteck;
    // The control is asked only if the calculation did not refuse already, and it is moved only
    // once it has taken the size.
    if (ansicht.abgelehnt ||
        !ImageZoom->setSizeChecked(
            QSize(platform::twipsToPixelsX(r.width), platform::twipsToPixelsY(r.height)))) {
        platform::msgBox(settings::text(2066));
        return false;
    }
    ImageZoom->move(platform::twipsToPixelsX(r.left), platform::twipsToPixelsY(r.top));
    return true;
}

void ZoomForm::zeigen(Anbindung anbindung, QWidget* parent) {
    ZoomForm zoom(std::move(anbindung), parent);
    if (!zoom.Form_Load())
        return;
    platform::showModally(&zoom);
}

void ZoomForm::schließenAlle() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only close, never delete: the window is a local variable of zeigen and ends with that
        // call.
        if (auto* zoom = qobject_cast<ZoomForm*>(window); zoom && zoom->isVisible())
            zoom->close();
    }
}

bool ZoomForm::event(QEvent* event) {
    // Caught here rather than in keyPressEvent, because QWidget::event would use Tab for moving
    // the focus. Returning true keeps Qt from offering the key to the parent as well.
    if (event->type() == QEvent::KeyPress) {
        close();
        commands::weitergeben(*static_cast<QKeyEvent*>(event), m_anbindung.Form_KeyDown);
        return true;
    }
    return QWidget::event(event);
}

} // namespace display
