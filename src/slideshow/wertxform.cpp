#include "slideshow/wertxform.h"

#include "settings/module1.h"
#include "window/keys.h"
#include "window/named.h"
#include "window/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace slideshow {

namespace {

// The frame for the order takes this much room below the interval's frame.
constexpr int ReihenfolgeHöhe = 1080;

display::WertxForm::Anbindung ohneFenstermodus(display::WertxForm::Anbindung a) {
    // The dialog is not placed over another window: it opens where it was
    // laid out.
    a.fenstermodus = nullptr;
    return a;
}

} // namespace

WertxForm::WertxForm(Anbindung anbindung, QWidget* parent)
    : display::WertxForm(
          ohneFenstermodus(std::move(anbindung)),
          Gestalt{1218, {5295, 7215}, {5250, 915}, ReihenfolgeHöhe, platform::Shift::None, false},
          parent) {
    using platform::named;
    Frame3 = named(new QGroupBox(this), "Frame3");
    Frame3->setGeometry(platform::twipsRect(120, 2820, 4905, 975));
    OptAlphabetisch = named(new QRadioButton(Frame3), "OptAlphabetisch");
    OptAlphabetisch->setGeometry(platform::twipsRect(240, 300, 4545, 255));
    OptAlphabetisch->setChecked(true);
    OptZufällig = named(new QRadioButton(Frame3), "OptZufällig");
    OptZufällig->setGeometry(platform::twipsRect(240, 600, 4545, 255));

    Frame3->setTitle(settings::text(3104));
    OptAlphabetisch->setText(settings::text(3105));
    OptZufällig->setText(settings::text(3106));
    schriftEinpassen({Frame3, OptAlphabetisch, OptZufällig});

    // The keyboard order of the controls; Alt+A (the access key of the
    // interval's label) leads to the next one after the label that takes the
    // keyboard, which is the brightness scroll bar.
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    Label2->setBuddy(HScroll1);
    QWidget* reihe[] = {txtInterval, btnStarten, btnNichtStarten, OptAlphabetisch, OptZufällig,
                        optGrau,     optSchwarz, HScroll1,        btnZurücksetzen};
    for (std::size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
}

void WertxForm::showEvent(QShowEvent* event) {
    display::WertxForm::showEvent(event);
    // Given directly: no keystroke is sent to whatever window is active.
    HScroll1->setFocus(Qt::OtherFocusReason);
}

} // namespace slideshow
