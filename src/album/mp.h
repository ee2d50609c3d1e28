#pragma once

#include "album/datumsfelder.h"
#include "album/searchstatement.h"
#include "album/weiterefilter.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace album {

class Query;

// The further-filter dialog: two to five persons joined by And or Or, the
// sort by the short file name, and a range of file dates. Its OK tells the
// search form that further filters are set ("WEITERE FILTER" in TPersonen and
// the indicator shown); the search reads its controls and variables.
//
// Creating the window is its load: captions, and every distinct person value
// of the album in the five person boxes. It is hidden rather than closed, by
// its buttons and by its close box alike, so its entries always stay what the
// search form's "WEITERE FILTER" stands for.
class MP final : public QWidget {
    Q_OBJECT

public:
    explicit MP(Query& query);
    ~MP() override;

    // Public variables: the number of persons of the last accepted OK (0, or 2
    // to 5) and the connectors between them, " And " or " Or ".
    qint32 AnzahlPersonen = 0;
    QString Plus1, Plus2, Plus3, Plus4;

    // Shows the window modally: returns when it hides itself.
    void zeigeModal();
    // The search form's reset of the dialog: no persons, no date, the default
    // sort. The And/Or choices stay.
    void zurücksetzen();
    // What the search reads of the dialog.
    FurtherFilters furtherFilters() const;
    // The date picker the date buttons open (by default frmDateChoose); it
    // takes and gives the date through the run state's GewaehltesDatum.
    void setDateChooser(std::function<void()> chooser) { m_dateChooser = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Handlers.
    void btnOK_Click();
    void btnAbbrechen_Click();
    void btnDatumVon_Click();
    void btnDatumBis_Click();

    // Controls.
    QGroupBox* Frame2 = nullptr;
    QLabel* lbl1Person = nullptr;
    QLabel* lbl2Person = nullptr;
    QLabel* lbl3Person = nullptr;
    QLabel* lbl4Person = nullptr;
    QLabel* lbl5Person = nullptr;
    QComboBox* TPerson1 = nullptr;
    QComboBox* TPerson2 = nullptr;
    QComboBox* TPerson3 = nullptr;
    QComboBox* TPerson4 = nullptr;
    QComboBox* TPerson5 = nullptr;
    QRadioButton* Und1 = nullptr;
    QRadioButton* Und2 = nullptr;
    QRadioButton* Und3 = nullptr;
    QRadioButton* Und4 = nullptr;
    QRadioButton* SOder = nullptr;
    QRadioButton* OOder = nullptr;
    QRadioButton* LOder = nullptr;
    QRadioButton* SWFOder = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptNachKomplettemDateiename = nullptr;
    QRadioButton* OptNurNachDateiname = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* optDatumEinbeziehen = nullptr;
    QRadioButton* optDatumNichtEinbeziehen = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtDatumVon = nullptr;
    QLineEdit* txtDatumBis = nullptr;
    QPushButton* btnDatumVon = nullptr;
    QPushButton* btnDatumBis = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    // Built in mpcontrols.cpp.
    void createControls();
    void layOutControls();
    void setCaptions();
    void fillPersons();

    void optDatumEinbeziehen_Click(bool checked);
    void optDatumNichtEinbeziehen_Click(bool checked);
    // The date button's common steps: the picker opens on the box's date, and
    // the chosen day is taken when it keeps the range in order.
    DatumsFelder datumsFelder() const;
    QList<QComboBox*> personBoxes() const;
    // What OK reads of the entries.
    WeitereFilterEingaben eingaben() const;
    void setIndicator(bool active);

    Query& m_query;
    std::function<void()> m_dateChooser;
};

} // namespace album
