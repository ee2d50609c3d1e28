#include "dropfeld.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace exchange {

DropFeld::DropFeld(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAcceptDrops(true);
}

void DropFeld::dragEnterEvent(QDragEnterEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DropFeld::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DropFeld::dropEvent(QDropEvent* event) {
    // A copy: the exporter keeps its text, and a file manager its file.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (m_abgelegt)
        m_abgelegt(event->mimeData());
}

} // namespace exchange
