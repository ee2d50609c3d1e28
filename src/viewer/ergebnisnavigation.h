#pragma once

#include <QString>

namespace jet {
class Recordset;
}

namespace viewer {

// What a step through the result set asks of the viewer.
struct Schrittergebnis {
    bool keinDatensatz = false; // there is no open result set: "no record"
    long fehlerNummer = 0;      // an engine failure to report; 0: none
    QString fehlerText;

    bool operator==(const Schrittergebnis&) const = default;
};

// Moving through the viewer's result set: first, last, previous and next
// record, with wrap-around at both ends. It moves only; the viewer shows the
// new current record and the messages. The result set may be null or closed
// (no search yet, or one that failed).
class Ergebnisnavigation {
public:
    explicit Ergebnisnavigation(jet::Recordset* ergebnis) : m_ergebnis(ergebnis) {}

    // Any failure of the move reads as "no record".
    Schrittergebnis erster();
    // The first record of a new result, quietly: false when there is none
    // (an empty result, no result set, a failure).
    bool zumAnfang();
    // Only a missing result set reads as "no record"; other failures pass
    // without a word.
    Schrittergebnis letzter();
    // Before the first record the step wraps round to the last; a failure
    // of that wrap, or of a step that did not leave the set, is reported.
    Schrittergebnis vorheriger();
    // After the last record the step wraps round to the first. A step the
    // engine cancelled (a background read ended by a new search) is no
    // failure to report.
    Schrittergebnis nächster();
    // The number of records, read to the end first; 0 when it cannot be had.
    long anzahl();
    // The row the next step goes to: the one after the current record, or
    // the first after the last; -1 with fewer than two records, without a
    // result set or on a failure. Reads only as many rows as that needs, not
    // the whole result.
    long naechsteZeile();

private:
    jet::Recordset* m_ergebnis;
};

} // namespace viewer
