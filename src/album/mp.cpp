/*
 * Loads the further-filter window, shows it and hands its entries to the search. The constructor
 * builds the controls, connects them and fills the person boxes once from the search form's
 * connection; after that the window is only hidden and shown again, so entries survive between
 * calls. furtherFilters copies the current state into a plain structure for the search.
 */
#include "mp.h"

#include "album/criterialists.h"
#include "album/frmdatechoose.h"
#include "album/query.h"
#include "album/searchrun.h"
#include "albumdb/albumschema.h"
#include "dialogs/dialogs.h"
#include "jet/error.h"
#include "window/modal.h"
#include "window/mousepointer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include <algorithm>

namespace album {
namespace {

// The person boxes are sorted as the criteria boxes are: alphabetically
// without case, umlauts beside their base letters.
QStringList sortedPersonEntries(QStringList values) {
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so entries that differ only in case, such as "Anna" and "anna", keep the
    // order they came in.
    std::stable_sort(values.begin(), values.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return values;
}

} // namespace

// The search form is the Qt parent and deletes this window with itself, so m_query stays valid for
// as long as the window is in use. The controls must exist before the connects below, as their
// pointers start as null.
MP::MP(Query& query)
    : QWidget(&query,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_query(query), m_dateChooser([this] { frmDateChoose::zeigen(this); }) {
    setObjectName(QStringLiteral("MP"));
    createControls();
    layOutControls();
    connect(btnOK, &QPushButton::clicked, this, &MP::btnOK_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &MP::btnAbbrechen_Click);
    connect(btnDatumVon, &QPushButton::clicked, this, &MP::btnDatumVon_Click);
    connect(btnDatumBis, &QPushButton::clicked, this, &MP::btnDatumBis_Click);
    connect(optDatumEinbeziehen, &QRadioButton::toggled, this, &MP::optDatumEinbeziehen_Click);
    connect(optDatumNichtEinbeziehen, &QRadioButton::toggled, this,
            &MP::optDatumNichtEinbeziehen_Click);

    // The load.
    if (m_query.CheckBorderstyle->isChecked() && m_query.viewer())
        move(m_query.viewer()->pos());
    setCaptions();
    fillPersons();
    // Comes last because the size hint depends on the captions and can depend on the person
    // entries.
    setFixedSize(sizeHint());
}

MP::~MP() = default;

// After a database error the message is shown and the boxes get an empty list; the window still
// opens, and names can come only from typing. Both paths reach the line that restores the pointer.
void MP::fillPersons() {
    platform::setMousePointer(platform::Pointer::Hourglass);
    QStringList persons;
    try {
        persons = readPersons(m_query.adoCn, m_query.Adodc1, m_query.album().names());
    } catch (const jet::JetError& e) {
        platform::msgBox(connectionErrorMessage(e.number(), e.description()));
    }
    const QStringList entries = sortedPersonEntries(persons);
    for (QComboBox* box : personBoxes()) {
        // Relies on the boxes having a QStringListModel, as the cast gives null for another model
        // type. The edit text is cleared afterwards because a newly filled combo box may show its
        // first entry, which would count as a chosen person.
        qobject_cast<QStringListModel*>(box->model())->setStringList(entries);
        box->setEditText(QString());
    }
    platform::setMousePointer(platform::Pointer::Default);
}

void MP::zeigeModal() {
    platform::showModally(this);
}

// Mixes two sources: AnzahlPersonen and the connectors are the values btnOK_Click stored, while
// persons, dates and sort are read from the controls as they stand now.
FurtherFilters MP::furtherFilters() const {
    FurtherFilters f;
    f.AnzahlPersonen = AnzahlPersonen;
    const QList<QComboBox*> boxes = personBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        f.TPerson[i] = boxes[i]->currentText();
    f.Plus = {Plus1, Plus2, Plus3, Plus4};
    f.optDatumEinbeziehen = optDatumEinbeziehen->isChecked();
    f.txtDatumVon = txtDatumVon->text();
    f.txtDatumBis = txtDatumBis->text();
    f.OptNurNachDateiname = OptNurNachDateiname->isChecked();
    return f;
}

QList<QComboBox*> MP::personBoxes() const {
    // The order is part of the contract: furtherFilters and eingaben use the position as the
    // person's index, and eingaben expects five boxes.
    return {TPerson1, TPerson2, TPerson3, TPerson4, TPerson5};
}

void MP::closeEvent(QCloseEvent* event) {
    // The close box hides the window like its buttons, keeping its entries:
    // the further filters the search form shows stay the ones set here.
    event->ignore();
    hide();
}

void MP::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Done at each showing, since the same window is reused and would otherwise keep the focus
    // where it was last.
    TPerson1->setFocus();
}

} // namespace album
