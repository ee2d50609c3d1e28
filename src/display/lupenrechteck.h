#pragma once

#include <QWidget>

namespace display {

// The magnifier's rectangle over the picture: a black frame filled with a
// white diagonal cross, which lets the picture show through. It takes no
// mouse events, so the picture under it keeps receiving the drag.
class LupenRechteck final : public QWidget {
    Q_OBJECT

public:
    explicit LupenRechteck(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace display
