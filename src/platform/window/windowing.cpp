#include "windowing.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSet>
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

QPoint frameOnScreen(const QRect& frame, const QRect& free) {
    QPoint topLeft = frame.topLeft();
    if (frame.right() > free.right())
        topLeft.rx() -= frame.right() - free.right();
    if (frame.bottom() > free.bottom())
        topLeft.ry() -= frame.bottom() - free.bottom();
    topLeft.setX(qMax(topLeft.x(), free.left()));
    topLeft.setY(qMax(topLeft.y(), free.top()));
    return topLeft;
}

namespace {

// Windows the screen's own rules place: menus, tool tips, the full screen.
bool placedByItself(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
           type == Qt::Desktop ||
           (window->windowState() &
            (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)) != 0;
}

void putFrameOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QPoint topLeft = frameOnScreen(frame, screen->availableGeometry());
    // move() places a top-level window by its frame.
    if (topLeft != frame.topLeft())
        window->move(topLeft);
}

class ScreenKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize &&
            type != QEvent::Paint && type != QEvent::Hide)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        if (type == QEvent::Hide) {
            m_unframed.remove(window);
            return false;
        }
        if (placedByItself(window)) {
            m_unframed.remove(window);
            return false;
        }
        if (type == QEvent::Show) {
            putFrameOnScreen(window);
            m_unframed.insert(window);
            return false;
        }
        if (!m_unframed.contains(window))
            return false;
        // The frame's size is known once the window manager has framed the
        // window; the first paint comes after that, or there is no frame.
        if (window->frameGeometry() != window->geometry() || type == QEvent::Paint) {
            m_unframed.remove(window);
            putFrameOnScreen(window);
        }
        return false;
    }

private:
    QSet<QWidget*> m_unframed; // shown, frame not yet seen
};

} // namespace

void keepWindowsOnScreen() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new ScreenKeeper(app));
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
