#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace jet {
class Database;
class Recordset;
class Workspace;
} // namespace jet

namespace maintenance {

// What the maintenance program's main window shares with its dialogs (the
// check log viewer, the follow-ups, the start options of checks 4 and 5, the
// record generation, the column dialog) for the whole run: the album and
// the program folder, and the answers and flags that pass between a check and
// its dialogs. The main window holds it; the dialogs reach it through
// Form1::zustand().
struct Laufzustand {
    jet::Database* db = nullptr; // the album, open from start to exit; owned by ws
    jet::Workspace* ws = nullptr;
    QString AppPath;        // the program folder, no trailing separator
    bool Lesemodus = false; // the album is open read-only, for this program alone

    std::shared_ptr<jet::Recordset> rst; // what Data1 shows, or a check's walk
    bool DuplikateAngezeigt = false;     // the grid shows the result of check D
    bool HochkommasAngezeigt = false;    // the grid shows the result of check H
    QStringList lstSpaltenbreite;        // the column widths noted last

    // Check 1: the picture sizes computed (for new files only), and the day
    // of the last computation, read from ErsterStart as the check starts.
    bool blnMitBH = false;
    bool blnNurNeue = false;
    QDate DatumBreiteHoehe;

    // The year-folder move and its dialog DuplikatName: the dialog's cancel
    // sets it, its OK clears it; its close box leaves it as it was and counts
    // as the answer it holds.
    bool DuplikatNameAbgebrochen = false;

    // Check 3's cancel flag and its recordset on the scratch table Temp_Haken,
    // kept from one run to the next.
    bool AbbruchPrüfen3 = false;
    std::shared_ptr<jet::Recordset> rstTempHaken;

    // Checks 4 and 5: whether they run over all files, the marked record's
    // stored name and the start options' outcome (Prüfen4Form), and the
    // cancel flags the cancel questions set.
    bool Prüfen4Alle = false;
    QString MarkierterDateiname;
    bool Prüfen4FormAbgebrochen = false;
    bool AbbruchPrüfen4 = false;
    bool AbbruchPrüfen5 = false;

    // Stored names ("+:\2004\a.jpg") handed to the record generation: its
    // window takes them into its list when it opens next, and empties this.
    QStringList lstZuGenerieren;
};

} // namespace maintenance
