#pragma once

#include "display/wertxform.h"

namespace slideshow {

// The slide show's settings dialog: the viewer's values dialog (interval and
// start of the automatic show, background colour, brightness of every
// picture) with a frame for the order of the pictures during the automatic
// show. It hands the dispatcher F6 or F7 without modifiers and keeps a
// refused interval as typed. Whenever it shows, the brightness scroll bar has
// the keyboard, so that an arrow key changes the brightness at once.
class WertxForm final : public display::WertxForm {
    Q_OBJECT

public:
    explicit WertxForm(Anbindung anbindung, QWidget* parent = nullptr);

    QGroupBox* Frame3 = nullptr;
    QRadioButton* OptAlphabetisch = nullptr; // set: the steps keep the list's order
    QRadioButton* OptZufällig = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace slideshow
