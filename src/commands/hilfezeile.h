#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace commands {

// A line of a key help (the viewer's and the slide show's): reports a left-button click (press and
// release over the line) and the release of any button, and keeps its mouse events from reaching
// the window's empty-area handler.
class HilfeZeile final : public QLabel {
public:
    using QLabel::QLabel;

    std::function<void()> click;
    std::function<void()> mouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_leftDown = true;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        const bool clicked = event->button() == Qt::LeftButton && m_leftDown &&
                             rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_leftDown = false;
        if (mouseUp)
            mouseUp();
        if (clicked && click)
            click();
    }

private:
    bool m_leftDown = false;
};

} // namespace commands
