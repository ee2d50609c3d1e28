/*
 * Saves a comment into a given record and then puts the shared result set back. It notes the
 * position, moves to the record if needed, edits and updates it, and returns. Each phase catches
 * its own errors, so a failed write still leads to the way back.
 */
#include "viewer/kommentarschreiben.h"

#include "jet/error.h"

namespace viewer {

bool kommentarSchreiben(jet::Recordset& ergebnisSatz, jet::Bookmark angezeigt,
                        const QString& spalte, const QString& rtf) {
    jet::Recordset* ergebnis = &ergebnisSatz;

    // Where the viewer stands now, to return there afterwards.
    enum class Lage { Datensatz, Anfang, Ende };
    Lage lage = Lage::Datensatz;
    jet::Bookmark zurück = 0;
    try {
        // BOF is asked first, so an empty set, which is at both ends, counts as Anfang. A bookmark
        // is read only when there is a current record.
        if (ergebnis->isBOF())
            lage = Lage::Anfang;
        else if (ergebnis->isEOF())
            lage = Lage::Ende;
        else
            zurück = ergebnis->bookmark();
    } catch (const jet::JetError&) {
        return false;
    }

    bool geschrieben = false;
    try {
        if (lage != Lage::Datensatz || zurück != angezeigt)
            ergebnis->setBookmark(angezeigt);
        ergebnis->Edit();
        ergebnis->setValue(spalte, rtf);
        ergebnis->Update();
        geschrieben = true;
    } catch (const jet::JetError&) {
        // A failing CancelUpdate must not skip the return to the old position.
        try {
            if (ergebnis->editing())
                ergebnis->CancelUpdate();
        } catch (const jet::JetError&) {
        }
    }

    try {
        switch (lage) {
        case Lage::Datensatz:
            // The end tests come first because bookmark() needs a current record.
            if (ergebnis->isBOF() || ergebnis->isEOF() || ergebnis->bookmark() != zurück)
                ergebnis->setBookmark(zurück);
            break;
        case Lage::Anfang:
            // No bookmark exists before the first record, so the set goes to the first and steps
            // back once; Ende mirrors this.
            ergebnis->MoveFirst();
            if (!ergebnis->isBOF())
                ergebnis->MovePrevious();
            break;
        case Lage::Ende:
            ergebnis->MoveLast();
            if (!ergebnis->isEOF())
                ergebnis->MoveNext();
            break;
        }
    } catch (const jet::JetError&) {
        // The record the viewer stood on has gone meanwhile; the set stays
        // on the saved record.
    }
    // Reports the write alone: a failed way back does not turn a saved comment into false.
    return geschrieben;
}

} // namespace viewer
