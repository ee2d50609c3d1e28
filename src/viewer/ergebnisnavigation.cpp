/*
 * Moves through a result set and turns engine exceptions into return values, so callers need not
 * catch jet::JetError. Each access runs inside versuche, which keeps the error's number and text.
 * A null or closed set is raised as ObjectNotSet by offeneErgebnismenge, and the steps recognise
 * "no record" by that number.
 */
#include "viewer/ergebnisnavigation.h"

#include "jet/error.h"
#include "jet/recordset.h"

namespace viewer {

namespace {

jet::Recordset& offeneErgebnismenge(jet::Recordset* rs) {
    if (!rs || !rs->isOpen())
        throw jet::JetError(jet::Err::ObjectNotSet,
                            QStringLiteral("Object variable or With block variable not set"));
    return *rs;
}

template <typename Schritt> Schrittergebnis versuche(Schritt schritt) {
    try {
        schritt();
    } catch (const jet::JetError& error) {
        return {false, error.number(), error.description()};
    }
    return {};
}

Schrittergebnis keinDatensatz() {
    Schrittergebnis ergebnis;
    ergebnis.keinDatensatz = true;
    return ergebnis;
}

} // namespace

Schrittergebnis Ergebnisnavigation::erster() {
    if (versuche([&] { offeneErgebnismenge(m_ergebnis).MoveFirst(); }).fehlerNummer != 0)
        return keinDatensatz();
    return {};
}

bool Ergebnisnavigation::zumAnfang() {
    // Set only after both calls succeed, so an exception leaves it false.
    bool bewegt = false;
    versuche([&] {
        if (m_ergebnis) {
            m_ergebnis->MoveFirst();
            bewegt = !m_ergebnis->isEOF();
        }
    });
    return bewegt;
}

Schrittergebnis Ergebnisnavigation::letzter() {
    const Schrittergebnis fehler = versuche([&] { offeneErgebnismenge(m_ergebnis).MoveLast(); });
    if (fehler.fehlerNummer == jet::Err::ObjectNotSet)
        return keinDatensatz();
    return {};
}

Schrittergebnis Ergebnisnavigation::vorheriger() {
    // Without a result set there is nothing to wrap to: "no record", not a
    // failing move.
    const Schrittergebnis fehler =
        versuche([&] { offeneErgebnismenge(m_ergebnis).MovePrevious(); });
    if (fehler.fehlerNummer == jet::Err::ObjectNotSet)
        return keinDatensatz();
    // Starts as true, so the step also wraps to the last record when isBOF itself fails.
    bool vorDemAnfang = true;
    versuche([&] { vorDemAnfang = m_ergebnis->isBOF(); });
    if (vorDemAnfang)
        return versuche([&] { m_ergebnis->MoveLast(); });
    return fehler;
}

Schrittergebnis Ergebnisnavigation::nächster() {
    const Schrittergebnis fehler = versuche([&] { offeneErgebnismenge(m_ergebnis).MoveNext(); });
    if (fehler.fehlerNummer == jet::Err::ObjectNotSet)
        return keinDatensatz();
    bool hinterDemEnde = true;
    versuche([&] { hinterDemEnde = m_ergebnis->isEOF(); });
    if (hinterDemEnde)
        return versuche([&] { m_ergebnis->MoveFirst(); });
    // Tested only after the wrap: a cancelled step that ended behind the last record still goes to
    // the first.
    if (fehler.fehlerNummer == jet::Err::AdoOperationCanceled)
        return {};
    return fehler;
}

long Ergebnisnavigation::anzahl() {
    long anzahl = 0;
    versuche([&] { anzahl = offeneErgebnismenge(m_ergebnis).rowCount(); });
    return anzahl;
}

long Ergebnisnavigation::naechsteZeile() {
    long zeile = -1;
    versuche([&] {
        jet::Recordset& rs = offeneErgebnismenge(m_ergebnis);
        // Rows count from 0, so row 1 exists only with two records or more. With three records,
        // row 1 is followed by 2; at row 2 there is no row 3 and the answer is 0.
        if (!rs.hasRow(1))
            return;
        const long hier = rs.AbsolutePosition();
        zeile = rs.hasRow(hier + 1) ? hier + 1 : 0;
    });
    return zeile;
}

} // namespace viewer
