// Moving through the result set: first, last, previous and next record, with
// wrap-around at both ends. Nothing is shown here; the callers show the new
// current record.
#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "grid/datagrid.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "viewer/dateiname.h"
#include "viewer/dbgridform.h"
#include "viewer/ergebnisnavigation.h"
#include "viewer/form1.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTimer>

namespace viewer {

namespace {

bool istBildOderVideo(const QString& pfad) {
    return display::dateiart(pfad) != display::Dateiart::Andere;
}

} // namespace

void Form1::keinDatensatzMeldung() {
    platform::msgBox(settings::text(2007) + platform::CrLf + settings::text(2008));
}

void Form1::fehlerMeldung(long number, const QString& description) {
    platform::msgBox(QStringLiteral("Errortext=") + description + platform::CrLf +
                     QStringLiteral("Errorcode=") + QString::number(number) + platform::CrLf +
                     platform::CrLf);
}

// The grid shows the same result set; its current row follows every move.
static void gridFolgen(DbGridForm* listenfenster) {
    if (listenfenster && listenfenster->DBGridNeu)
        listenfenster->DBGridNeu->followRecordset();
}

void Form1::schrittMelden(const Schrittergebnis& schritt) {
    if (schritt.keinDatensatz)
        keinDatensatzMeldung();
    else if (schritt.fehlerNummer != 0)
        fehlerMeldung(schritt.fehlerNummer, schritt.fehlerText);
}

void Form1::ErsterDatensatz() {
    const QScopedValueRollback schritt(m_schrittLäuft, true);
    schrittMelden(Ergebnisnavigation(ergebnismenge()).erster());
    gridFolgen(m_listenfenster);
}

void Form1::LetzterDatensatz() {
    const QScopedValueRollback schritt(m_schrittLäuft, true);
    schrittMelden(Ergebnisnavigation(ergebnismenge()).letzter());
    gridFolgen(m_listenfenster);
}

void Form1::VorherigesBild() {
    const QScopedValueRollback schritt(m_schrittLäuft, true);
    const Schrittergebnis ergebnis = Ergebnisnavigation(ergebnismenge()).vorheriger();
    schrittMelden(ergebnis);
    if (!ergebnis.keinDatensatz)
        gridFolgen(m_listenfenster);
}

void Form1::NaechstesBild() {
    const QScopedValueRollback schritt(m_schrittLäuft, true);
    // The automatic advance passes over other files. A result without any
    // picture or video would keep it moving round for ever: after one whole
    // round it stops at the record it started from, and the advance ends.
    // The round is counted only when a record is passed over: a step to a
    // picture needs no count of the whole result.
    long runde = -1;
    long schritte = 0;
    for (;;) {
        // Events run between two records: a new search may have replaced
        // the result set meanwhile.
        Ergebnisnavigation navigation(ergebnismenge());
        const Schrittergebnis ergebnis = navigation.nächster();
        schrittMelden(ergebnis);
        if (ergebnis.keinDatensatz)
            return;
        gridFolgen(m_listenfenster);
        if (!m_automatikLaeuft || zeigbar())
            return;
        if (runde < 0)
            runde = navigation.anzahl();
        if (++schritte >= runde) {
            m_automatikLaeuft = false;
            Timer1->stop();
            return;
        }
        // F7 can end the search between two records; every other command
        // waits for the step to end (m_schrittLäuft).
        QCoreApplication::processEvents();
    }
}

bool Form1::zeigbar() {
    try {
        DateinameAufloesen(ergebnismenge(), m_query.album());
    } catch (const jet::JetError&) {
        return false;
    }
    return istBildOderVideo(album::vadud().AufgeloesterDateiname);
}

} // namespace viewer
