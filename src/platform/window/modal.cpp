#include "window/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// Ends the loop when the watched window is hidden or destroyed: a window
// whose parent goes first is destroyed without a hide of its own.
class HideWatcher final : public QObject {
public:
    HideWatcher(QWidget* window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    ~HideWatcher() override {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window minimised by the desktop is still shown to the program.
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop& m_loop;
};

} // namespace

void showModally(QWidget* window) {
    const QPointer<QWidget> guarded(window);
    // A window takes its modality when it is shown. One already shown with
    // it is not hidden and shown again: a window manager that handles the
    // new map request before the unmap leaves the window withdrawn, and the
    // program waits behind a window nobody can see.
    if (!window->isVisible() || window->windowModality() != Qt::ApplicationModal) {
        window->hide();
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
    window->raise();
    window->activateWindow();
    if (guarded && guarded->isVisible()) {
        QEventLoop loop;
        HideWatcher watcher(window, loop);
        loop.exec();
    }
    if (guarded)
        guarded->setWindowModality(Qt::NonModal);
}

} // namespace platform
