// The check buttons around a running check, and the grid's column widths:
// the standard layout and the note that carries the user's widths over a new
// binding of the grid.
#include "maintenance/form1.h"

#include "columnwidths/spaltenbreiten.h"
#include "grid/datagrid.h"

#include <QPushButton>

namespace maintenance {

void Form1::ButtonsDisabled() {
    for (QPushButton* knopf :
         {btnPrüfen1, btnPrüfen2, btnprüfenD, btnPrüfenH, btnPrüfen3, btnPrüfen4, btnPrüfen5})
        knopf->setEnabled(false);
}

void Form1::ButtonsEnabled() {
    for (QPushButton* knopf :
         {btnPrüfen1, btnPrüfen2, btnprüfenD, btnPrüfenH, btnPrüfen3, btnPrüfen4, btnPrüfen5})
        knopf->setEnabled(true);
}

void Form1::StandardSpaltenbreiten() {
    columnwidths::StandardSpaltenbreiten(*DBGrid1);
}

void Form1::SpaltenbreiteMerken() {
    // A grid whose recordset went with its database (the column dialog
    // closes db) has no columns and so no widths: the last note still
    // describes the layout the user will see again.
    if (DBGrid1->columnCount() == 0)
        return;
    columnwidths::SpaltenbreiteMerken(*DBGrid1, lstSpaltenbreite);
}

void Form1::SpaltenbreiteWiederherstellen() {
    columnwidths::SpaltenbreiteWiederherstellen(*DBGrid1, lstSpaltenbreite);
}

} // namespace maintenance
