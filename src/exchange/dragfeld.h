#pragma once

#include <QLineEdit>
#include <QPoint>

class QMimeData;

namespace exchange {

// The export window's drag source: a text field whose whole text is dragged
// as plain text (copy or move) to another program. A drag starts only while
// the left button is held and the pointer has moved the platform's drag
// distance from where the button went down, so that merely passing over the
// field grabs nothing.
class DragFeld final : public QLineEdit {
    Q_OBJECT

public:
    explicit DragFeld(QWidget* parent = nullptr);

    // The data a drag offers: the field's text as text/plain.
    static QMimeData* dragDaten(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_start;
    bool m_gedrückt = false;
};

} // namespace exchange
