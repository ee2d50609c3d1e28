#include "vadidizui.h"

#include "namedchild.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The show's other windows are not children of the start window: a name
// found below it is its own control.
template <class T> T* named(const slideshow::VadidizForm& form, const char* name) {
    return namedChild<T>(form, name, Controls::Any, "The start window");
}

} // namespace

VadidizUi ui(const slideshow::VadidizForm& form) {
    VadidizUi u;
    u.Frame1 = named<QGroupBox>(form, "Frame1");
    u.optVorhanden = named<QRadioButton>(form, "optVorhanden");
    u.List1 = named<QListWidget>(form, "List1");
    u.List1Unsorted = named<QListWidget>(form, "List1Unsorted");
    u.cmdBeenden = named<QPushButton>(form, "cmdBeenden");
    u.cmdHilfe = named<QPushButton>(form, "cmdHilfe");
    u.cmdKeinNeustart = named<QPushButton>(form, "cmdKeinNeustart");
    u.cmdStartAfterDragDrop = named<QPushButton>(form, "cmdStartAfterDragDrop");
    u.Timer1 = named<QTimer>(form, "Timer1");
    u.lblDateinamen = named<QLabel>(form, "lblDateinamen");
    return u;
}
