#pragma once

#include <QString>

namespace maintenance {

// The public variables of the generation window that its run and its two
// dialogs (JahrFestlegen, DuplikatWarnung) read and set. The flags start
// false with every opening of the window and keep their values from entry
// to entry; NutzerJahresZahl keeps the year last entered.
struct GenerierungsVariablen {
    // The year last entered applies to every further entry without a year.
    bool GiltFürAlleFälle = false;
    // The list entry being processed, which the dialogs name.
    QString AktuellerDateiName;
    // The year last entered in the year dialog, four digits.
    QString NutzerJahresZahl;
    // No further duplicate warnings.
    bool NichtNochmalWarnen = false;
    // The user cancelled the year dialog: the run ends.
    bool JahrFestLegenAbgebrochen = false;

    // What every opening of the window starts with.
    void öffnen() {
        GiltFürAlleFälle = false;
        NichtNochmalWarnen = false;
        JahrFestLegenAbgebrochen = false;
    }
};

} // namespace maintenance
