// The further-filter dialog's controls: creation, layout and captions.
#include "mp.h"

#include "settings/module1.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace album {
namespace {

// Sets the object name and hands back the same pointer with its concrete type, so that a control
// can be created, named and stored in its member in one expression.
template <typename W> W* mpNamed(W* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// Builds one editable person box that stays cheap with a long list of names. Everything that would
// measure each entry is switched off, and the entries themselves are filled in elsewhere.
QComboBox* personBox(QWidget* parent, const char* name) {
    auto* box = mpNamed(new QComboBox(parent), name);
    // A combo box does not take ownership of a model it is given, so the box is made its parent
    // and deletes it. Each box has its own model, and changing one list leaves the other four
    // alone.
    box->setModel(new QStringListModel(box));
    box->setEditable(true);
    // Text typed and confirmed with Enter stays in the edit field and is not added to the list as
    // a new entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The width hint comes from the minimum length of 24 characters set below, not from the
    // entries, so a very long name cannot widen the dialog.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    box->setMaxVisibleItems(16);
    // With uniform sizes the popup measures one row and reuses the result for the rest. The cast
    // gives null for a view of another kind, which is then left as it is.
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    return box;
}

} // namespace

// Has to run before layOutControls and setCaptions, since both use the pointers set here. Each
// control gets its group box or the dialog as Qt parent, which also deletes it. Apart from the two
// "..." buttons, the controls have no text until setCaptions.
void MP::createControls() {
    Frame2 = mpNamed(new QGroupBox(this), "Frame2");
    lbl1Person = mpNamed(new QLabel(Frame2), "lbl1Person");
    lbl2Person = mpNamed(new QLabel(Frame2), "lbl2Person");
    lbl3Person = mpNamed(new QLabel(Frame2), "lbl3Person");
    lbl4Person = mpNamed(new QLabel(Frame2), "lbl4Person");
    lbl5Person = mpNamed(new QLabel(Frame2), "lbl5Person");
    TPerson1 = personBox(Frame2, "TPerson1");
    TPerson2 = personBox(Frame2, "TPerson2");
    TPerson3 = personBox(Frame2, "TPerson3");
    TPerson4 = personBox(Frame2, "TPerson4");
    TPerson5 = personBox(Frame2, "TPerson5");

    // Each And/Or pair sits in a frame of its own, which makes it a group.
    auto pair = [this](QRadioButton*& und, const char* undName, QRadioButton*& oder,
                       const char* oderName) {
        // No member keeps this frame. layOutControls finds it again as the parent of the pair's
        // first button.
        auto* frame = new QFrame(Frame2);
        frame->setFrameShape(QFrame::StyledPanel);
        // Radio buttons exclude one another among siblings. With Frame2 as parent, only one of the
        // eight could be checked at a time.
        und = mpNamed(new QRadioButton(frame), undName);
        oder = mpNamed(new QRadioButton(frame), oderName);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(6, 1, 6, 1);
        row->addWidget(und);
        row->addWidget(oder);
        und->setChecked(true);
    };
    // The pointers are passed by reference, so the lambda fills the members themselves. Pair n
    // joins person n to person n + 1: Und2 and OOder stand between the second and the third
    // person.
    pair(Und1, "Und1", SOder, "SOder");
    pair(Und2, "Und2", OOder, "OOder");
    pair(Und3, "Und3", LOder, "LOder");
    pair(Und4, "Und4", SWFOder, "SWFOder");

    Frame1 = mpNamed(new QGroupBox(this), "Frame1");
    OptNachKomplettemDateiename = mpNamed(new QRadioButton(Frame1), "OptNachKomplettemDateiename");
    OptNurNachDateiname = mpNamed(new QRadioButton(Frame1), "OptNurNachDateiname");
    OptNachKomplettemDateiename->setChecked(true);

    Frame7 = mpNamed(new QGroupBox(this), "Frame7");
    Label4 = mpNamed(new QLabel(Frame7), "Label4");
    optDatumEinbeziehen = mpNamed(new QRadioButton(Frame7), "optDatumEinbeziehen");
    optDatumNichtEinbeziehen = mpNamed(new QRadioButton(Frame7), "optDatumNichtEinbeziehen");
    // The dates start out excluded, which is why both picker buttons are disabled below.
    optDatumNichtEinbeziehen->setChecked(true);
    Label5 = mpNamed(new QLabel(Frame7), "Label5");
    Label6 = mpNamed(new QLabel(Frame7), "Label6");
    txtDatumVon = mpNamed(new QLineEdit(Frame7), "txtDatumVon");
    txtDatumBis = mpNamed(new QLineEdit(Frame7), "txtDatumBis");
    btnDatumVon = mpNamed(new QPushButton(QStringLiteral("..."), Frame7), "btnDatumVon");
    btnDatumBis = mpNamed(new QPushButton(QStringLiteral("..."), Frame7), "btnDatumBis");
    for (QLineEdit* box : {txtDatumVon, txtDatumBis}) {
        // Dates come only from the date picker.
        box->setReadOnly(true);
        box->setMinimumWidth(110);
    }
    for (QPushButton* button : {btnDatumVon, btnDatumBis}) {
        button->setFixedWidth(32);
        button->setEnabled(false);
    }

    btnOK = mpNamed(new QPushButton(this), "btnOK");
    btnAbbrechen = mpNamed(new QPushButton(this), "btnAbbrechen");
    btnOK->setDefault(true);
}

// Puts the existing controls into layouts, one for each group box and one for the dialog. A layout
// constructed with a widget installs itself there, so each group box may get only one.
void MP::layOutControls() {
    auto* persons = new QGridLayout(Frame2);
    persons->setHorizontalSpacing(10);
    persons->setVerticalSpacing(4);
    // Labels, boxes and connectors are matched by position: row i uses entry i of each list.
    // personBoxes() therefore has to return five boxes in the order of the labels.
    const QList<QLabel*> labels{lbl1Person, lbl2Person, lbl3Person, lbl4Person, lbl5Person};
    const QList<QComboBox*> boxes = personBoxes();
    // Four connectors serve five rows, so index 4 does not exist here and the loop must skip it.
    // Adding the parent frame brings both buttons of the pair into the grid.
    const QList<QRadioButton*> unds{Und1, Und2, Und3, Und4};
    for (int i = 0; i < 5; ++i) {
        // A mnemonic in the label's caption moves the focus to its box.
        labels[i]->setBuddy(boxes[i]);
        persons->addWidget(labels[i], i, 0);
        persons->addWidget(boxes[i], i, 1);
        // Beside each person but the last: its connector to the next one.
        if (i < 4)
            persons->addWidget(unds[i]->parentWidget(), i, 2);
    }
    persons->setColumnStretch(1, 1);

    auto* sort = new QVBoxLayout(Frame1);
    sort->addWidget(OptNachKomplettemDateiename);
    sort->addWidget(OptNurNachDateiname);

    auto* dates = new QGridLayout(Frame7);
    dates->addWidget(Label4, 0, 0);
    // Spans columns 1 to 3, so a long caption does not widen the date field's column.
    dates->addWidget(optDatumEinbeziehen, 0, 1, 1, 3);
    dates->addWidget(optDatumNichtEinbeziehen, 1, 1, 1, 3);
    dates->addWidget(Label5, 2, 0, Qt::AlignRight);
    dates->addWidget(txtDatumVon, 2, 1);
    dates->addWidget(btnDatumVon, 2, 2);
    dates->addWidget(Label6, 3, 0, Qt::AlignRight);
    dates->addWidget(txtDatumBis, 3, 1);
    dates->addWidget(btnDatumBis, 3, 2);
    // Column 3 is empty in the two date rows. It takes up the spare width and keeps each picker
    // button next to its field.
    dates->setColumnStretch(3, 1);

    // Created without a parent; addLayout below hands it over to the window's layout. The leading
    // stretch pushes both buttons to the right.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAbbrechen);
    btnOK->setMinimumWidth(100);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(10, 10, 10, 10);
    window->setSpacing(8);
    window->addWidget(Frame2);
    window->addWidget(Frame1);
    window->addWidget(Frame7);
    window->addLayout(buttons);
}

// Fetches the texts by number from the settings. Calling it again replaces the captions, but also
// whatever the two date fields hold.
void MP::setCaptions() {
    setWindowTitle(settings::text(1083));
    Frame2->setTitle(settings::text(3022));
    lbl1Person->setText(settings::text(1084));
    lbl2Person->setText(settings::text(1085));
    lbl3Person->setText(settings::text(1086));
    lbl4Person->setText(settings::text(1087));
    lbl5Person->setText(settings::text(1088));
    for (QRadioButton* und : {Und1, Und2, Und3, Und4})
        und->setText(settings::text(3023));
    for (QRadioButton* oder : {SOder, OOder, LOder, SWFOder})
        oder->setText(settings::text(3024));
    Frame1->setTitle(settings::text(3025));
    OptNachKomplettemDateiename->setText(settings::text(3026));
    OptNurNachDateiname->setText(settings::text(3027));
    Frame7->setTitle(settings::text(3028));
    Label4->setText(settings::text(1017));
    optDatumEinbeziehen->setText(settings::text(3029));
    optDatumNichtEinbeziehen->setText(settings::text(3030));
    Label5->setText(settings::text(1018));
    Label6->setText(settings::text(1019));
    // Both date fields start with the same text. Being read-only blocks typing, not setText.
    txtDatumVon->setText(settings::text(1110));
    txtDatumBis->setText(settings::text(1110));
    btnOK->setText(settings::text(3001));
    btnAbbrechen->setText(settings::text(3031));
}

} // namespace album
