#include "windowing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

void keepOnTopWithoutFocus(QWidget* window) {
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::Tool, true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Changing the flags hides a shown window.
    if (shown)
        window->show();
}

void showWithoutActivating(QWidget* window) {
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->raise();
}

bool activate(QWidget* window) {
    if (!window || !window->isVisible())
        return false;
    QWidget* top = window->window();
    top->raise();
    top->activateWindow();
    return true;
}

void placeFrame(QWidget* window, const QPoint& topLeft, int frameWidth) {
    // move() places the frame of a top-level window, setGeometry() its
    // inside: with a window manager, a window placed by setGeometry() at the
    // top of the screen has its title bar above the screen.
    const int borders = window->frameGeometry().width() - window->width();
    const int width = qMax(1, frameWidth - borders);
    if (window->width() != width)
        window->resize(width, window->height());
    if (window->pos() != topLeft)
        window->move(topLeft);
}

void clearClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

void putTextOnClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString clipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace platform
