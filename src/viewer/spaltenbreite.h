#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace viewer {

// The list grid's column widths as the album keeps them: the table
// SpaltenBreite (ColumnWidth in an English album), one column named like the
// table, one row per grid column in column order, widths in twips; 0 hides a
// column. A table without rows counts as missing.
//
// Each call opens the album in a workspace of its own and closes it again at
// the end, so that nothing of it is left open for the compaction at the end
// of the program.
class SpaltenBreite {
public:
    enum class Ergebnis { Gut, TabelleFehlt, Fehler };

    // albumPfad: the album file; sprache: 0 German, 3000 English.
    SpaltenBreite(QString albumPfad, int sprache);

    // The stored widths in row order; an empty value stays null.
    Ergebnis lesen(QList<QVariant>& breiten);
    // Replaces the stored widths by these, in one transaction: on any failure
    // the old rows stay. An album open read-only (nurLesen) is not written.
    Ergebnis speichern(const QList<qint32>& breiten, bool nurLesen);

    // The engine's error of the last Fehler.
    long fehlerNummer() const { return m_fehlerNummer; }
    QString fehlerText() const { return m_fehlerText; }

    // The message of a missing or empty table.
    static QString fehltMeldung();

private:
    QString m_albumPfad;
    int m_sprache;
    long m_fehlerNummer = 0;
    QString m_fehlerText;
};

} // namespace viewer
