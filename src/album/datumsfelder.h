#pragma once

#include <functional>

class QLineEdit;
class QPushButton;

namespace album {

// The date range of a filter on file dates, as the further-filter dialog and
// the export window show it: two read-only boxes "von" and "bis" in the short
// date form (searchdates.h) and a "..." button beside each that opens the
// date picker.
struct DatumsFelder {
    QLineEdit* txtDatumVon = nullptr;
    QLineEdit* txtDatumBis = nullptr;
    QPushButton* btnDatumVon = nullptr;
    QPushButton* btnDatumBis = nullptr;

    // The filter taken into the comparison: both boxes today, buttons on.
    void einbeziehen() const;
    // The filter left out: both boxes "Beliebig" (text 1110), buttons off.
    void nichtEinbeziehen() const;
    // A date button: the picker (chooser; it takes and gives the date through
    // the run state's GewaehltesDatum) opens on the box's date; the picked
    // date is taken only when "von" stays on or before "bis", else the date
    // check's message (2018, title 2019) and the box keeps its date.
    void wählen(bool von, const std::function<void()>& chooser) const;
};

} // namespace album
