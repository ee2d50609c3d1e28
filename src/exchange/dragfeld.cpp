/*
 * Turns a press and a long enough move of the left button into a drag of the field's whole text,
 * and leaves other mouse moves to QLineEdit.
 */
#include "dragfeld.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace exchange {

DragFeld::DragFeld(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit's own drag would offer only the selected text.
    setDragEnabled(false);
}

QMimeData* DragFeld::dragDaten(const QString& text) {
    auto* daten = new QMimeData;
    daten->setText(text);
    return daten;
}

void DragFeld::mousePressEvent(QMouseEvent* event) {
    m_gedrückt = event->button() == Qt::LeftButton;
    if (m_gedrückt)
        m_start = event->position().toPoint();
    QLineEdit::mousePressEvent(event);
}

void DragFeld::mouseMoveEvent(QMouseEvent* event) {
    if (!m_gedrückt || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_start).manhattanLength() <
            QApplication::startDragDistance()) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    // Cleared before the drag runs, so that another one needs a new press.
    m_gedrückt = false;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data.
    drag->setMimeData(dragDaten(text()));
    // What becomes of the text on the other side is not this window's concern.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

} // namespace exchange
