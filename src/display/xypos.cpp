/*
 * Shows the pointer's position and the picture's size in a small tool window. The constructor lays
 * out the labels, and Form_Load sets the title and the size caption. The position labels are
 * filled from outside by the mouse-move handler, the size through zeigeBildgröße. A key press
 * hides the window and goes on to the viewer's key handler.
 */
#include "xypos.h"

#include "commands/weitergabe.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QKeyEvent>
#include <QLabel>

namespace display {
namespace {
namespace position {

// Outer size and frame in twips; resize() takes the difference, 3195 by 840.
constexpr int FensterBreite = 3285, FensterHöhe = 1050;
constexpr int RahmenBreite = 90, RahmenHöhe = 210;

// Positions are in twips and the height is fixed at 255. The parent owns the label, so nobody has
// to delete it.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, bool wert) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top),
                   platform::twipsToPixelsX(width), platform::twipsToPixelsY(255));
    if (wert) {
        // A value: white with a single border.
        l->setFrameShape(QFrame::Box);
        // Without this the white set as the Window colour below would not be painted.
        l->setAutoFillBackground(true);
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(palette);
    }
    return l;
}

} // namespace position
} // namespace

XYPos::XYPos(Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(QStringLiteral("XYPos"));
    // A sizable tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(platform::twipsToPixelsX(position::FensterBreite - position::RahmenBreite),
           platform::twipsToPixelsY(position::FensterHöhe - position::RahmenHöhe));

    lbl1 = position::label(this, "lbl1", 60, 120, 255, false);
    lbl1->setText(QStringLiteral("X:"));
    lblXPos = position::label(this, "lblXPos", 360, 120, 1095, true);
    Label1 = position::label(this, "Label1", 1620, 120, 255, false);
    Label1->setText(QStringLiteral("Y:"));
    lblYPos = position::label(this, "lblYPos", 1920, 120, 1095, true);
    Label2 = position::label(this, "Label2", 60, 480, 1695, false);
    lblBildgröße = position::label(this, "lblBildgröße", 1800, 480, 1215, true);

    Form_Load();
}

void XYPos::Form_Load() {
    // Outside window mode no position is set here.
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer)
        move(m_anbindung.viewer->pos());
    setWindowTitle(settings::text(m_anbindung.titelText));
    Label2->setText(settings::text(m_anbindung.bildgrößeText));
}

// A picture of 640 by 480 pixels reads "640 x 480".
void XYPos::zeigeBildgröße(const QSize& pixel) {
    lblBildgröße->setText(QString::number(pixel.width()) + QStringLiteral(" x ") +
                          QString::number(pixel.height()));
}

bool XYPos::event(QEvent* event) {
    // Caught before QWidget::event, which would otherwise use Tab to move the focus. The key
    // counts as handled whatever the receiver does with it.
    if (event->type() == QEvent::KeyPress) {
        hide();
        commands::weitergeben(*static_cast<QKeyEvent*>(event), m_anbindung.Form_KeyDown);
        return true;
    }
    return QWidget::event(event);
}

} // namespace display
