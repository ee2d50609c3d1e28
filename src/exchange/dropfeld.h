#pragma once

#include <QLineEdit>

#include <functional>

class QMimeData;

namespace exchange {

// The import window's drop target: a read-only text field that takes any
// drop (so that a drop of the wrong kind can be answered too) and hands the
// dropped data on.
class DropFeld final : public QLineEdit {
    Q_OBJECT

public:
    explicit DropFeld(QWidget* parent = nullptr);

    // Called with the data of each drop, while the drop is being delivered.
    void setAbgelegt(std::function<void(const QMimeData*)> abgelegt) {
        m_abgelegt = std::move(abgelegt);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void(const QMimeData*)> m_abgelegt;
};

} // namespace exchange
