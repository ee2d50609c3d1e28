#pragma once

#include "albumdb/albumschema.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace jet {
class Database;
}

namespace maintenance {

class PrüfBericht;

// Checks 4 and 5: a walk over the album's records in the grid's order (by
// stored name, without regard to case), from a start record on. Check 4
// reports pictures larger than the album's picture size, check 5 pictures
// with a white strip along an edge; every finding is a log line of the
// report. Check 5 decodes every picture once, on the threads of a pool of
// the run's own, a few records ahead of the log, which is written in the
// records' order while the window keeps taking its events.
class BildprüfungLauf {
public:
    enum class Art { Größe, Kanten };

    struct Umgebung {
        QString appPath; // the program folder
        // The screen's twips per pixel: check 4's limits.
        double twipsProPixelX = 15;
        double twipsProPixelY = 15;
        // After every record (its stored name): the window shows it and lets
        // its events through.
        std::function<void(const QString& gespeichert)> fortschritt;
        // Asked before every record: true stops the walk (the cancel
        // button). The record in hand is always finished.
        std::function<bool()> abbrechen;
    };

    struct Ergebnis {
        qsizetype letzter = 0; // the last record handled, counted from 1
        bool abgebrochen = false;
    };

    BildprüfungLauf(Art art, Umgebung umgebung);

    // The stored names of the album's records in the grid's order; a record
    // without a name as an empty one.
    static QStringList gespeicherteNamen(jet::Database& db, const albumdb::AlbumNames& namen);
    // The first record of the marked name, as the album compares names; -1
    // when none has it.
    static qsizetype startBei(const QStringList& namen, const QString& markiert);

    // The walk over namen from the index start.
    Ergebnis laufen(const QStringList& namen, qsizetype start, PrüfBericht& bericht) const;

private:
    Ergebnis größe(const QStringList& namen, qsizetype start, PrüfBericht& bericht) const;
    Ergebnis kanten(const QStringList& namen, qsizetype start, PrüfBericht& bericht) const;
    bool abbrechen() const { return m_umgebung.abbrechen && m_umgebung.abbrechen(); }
    void fortschritt(const QString& name) const {
        if (m_umgebung.fortschritt)
            m_umgebung.fortschritt(name);
    }

    Art m_art;
    Umgebung m_umgebung;
};

} // namespace maintenance
