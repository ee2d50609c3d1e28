#include "maintenance/pruefen3lauf.h"

#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/dateierfassung.h"
#include "maintenance/hakentabelle.h"
#include "maintenance/nachpruefen3.h"
#include "maintenance/pruefbericht.h"

#include <QElapsedTimer>

#include <utility>

namespace maintenance {
namespace {

// Longest stored name the scratch table and the album hold.
constexpr int kNamenLänge = 255;
// How long the walk may keep the window's events waiting inside one folder.
constexpr int kEreignisAbstandMs = 50;

} // namespace

Prüfen3Lauf::Prüfen3Lauf(Umgebung umgebung) : m_umgebung(std::move(umgebung)) {}

Prüfen3Lauf::~Prüfen3Lauf() = default;

bool Prüfen3Lauf::erfassen() {
    jet::Database* const db = m_umgebung.db;
    const int sprache = m_umgebung.namen.sprache;
    const QString& AppPath = m_umgebung.appPath;
    // Whatever ends the walk early (an error of the album) leaves no
    // transaction open.
    struct Aufräumen {
        jet::Database* db;
        bool fertig = false;
        ~Aufräumen() {
            if (!fertig && db && db->isOpen() && db->inTransaction())
                db->rollback();
        }
    } aufräumen{db};

    const QString T = m_umgebung.namen.tempHook();
    const QString D = m_umgebung.namen.fileName();

    // The table comes with every album; one that lost it gets it back.
    if (!db->hasTable(T))
        db->execute(albumdb::tempHookDdl(sprache));
    // One transaction for the whole walk: a hundred thousand rows may be
    // written at once, not each on its own.
    db->beginTrans();
    HakenTabelle haken(*db, T, D, m_umgebung.namen.marker());
    m_haken = std::make_shared<jet::Recordset>(
        *db, QStringLiteral(" SELECT ") + T + QStringLiteral(".*") + QStringLiteral(" FROM ") + T);

    // Files that cannot have a row of their own: a second file whose name
    // differs from another's only in case (the table, like the album, tells
    // names apart without case), and a name too long for a record. No record
    // can name them, so they are reported with the join's findings.
    QStringList& ohneZeile = m_ohneZeile;
    ohneZeile.clear();
    // Names that differ only in case follow each other in the walk; the row
    // goes to the file a record shows, if a record shows one of them.
    QStringList gleicheNamen;
    auto gleicheNamenSchreiben = [&] {
        if (gleicheNamen.isEmpty())
            return;
        qsizetype mitZeile = 0;
        if (gleicheNamen.size() > 1) {
            for (qsizetype i = 0; i < gleicheNamen.size(); ++i) {
                if (hatDatensatz(*db, sprache, gleicheNamen[i], AppPath)) {
                    mitZeile = i;
                    break;
                }
            }
        }
        haken.aufnehmen(gleicheNamen[mitZeile]);
        for (qsizetype i = 0; i < gleicheNamen.size(); ++i) {
            if (i != mitZeile)
                ohneZeile << gleicheNamen[i];
        }
        gleicheNamen.clear();
    };
    auto datei = [&](const QString& gespeichert, const QString& /*pfad*/) {
        if (gespeichert.size() > kNamenLänge) {
            ohneZeile << gespeichert;
            return;
        }
        if (!gleicheNamen.isEmpty() && vergleichOhneFall(gespeichert, gleicheNamen.first()) != 0)
            gleicheNamenSchreiben();
        gleicheNamen << gespeichert;
    };

    QElapsedTimer seitEreignissen;
    seitEreignissen.start();
    auto ereignisse = [&] {
        if (m_umgebung.ereignisse)
            m_umgebung.ereignisse();
        seitEreignissen.restart();
    };
    DateiErfassung erfassung;
    erfassung.datei = datei;
    erfassung.ordnerBetreten = [&](const QString& ordner) {
        if (m_umgebung.ordnerBetreten)
            m_umgebung.ordnerBetreten(ordner);
        seitEreignissen.restart();
    };
    erfassung.abbrechen = [&] {
        // Inside a large folder the cancel button is heard as well.
        if (seitEreignissen.elapsed() >= kEreignisAbstandMs)
            ereignisse();
        return m_umgebung.abbrechen && m_umgebung.abbrechen();
    };
    dateienRekursivErfassen(AppPath, erfassung);
    gleicheNamenSchreiben();
    // A cancelled walk leaves the rows of the part it went through.
    ohneZeile << haken.schreiben();
    db->commitTrans();
    aufräumen.fertig = true;
    // A cancel heard in the last events counts as well.
    return !(m_umgebung.abbrechen && m_umgebung.abbrechen());
}

std::shared_ptr<jet::Recordset> Prüfen3Lauf::befundeSchreiben(PrüfBericht& bericht,
                                                              const QString& datenbankName) {
    const QString T = m_umgebung.namen.tempHook();
    const QString F = m_umgebung.namen.table();
    const QString D = m_umgebung.namen.fileName();
    auto rst = std::make_shared<jet::Recordset>(
        *m_umgebung.db, QStringLiteral("SELECT * FROM ") + T + QStringLiteral(" LEFT JOIN ") + F +
                            QStringLiteral(" ON ") + T + QLatin1Char('.') + D +
                            QStringLiteral(" = ") + F + QLatin1Char('.') + D +
                            QStringLiteral(" WHERE (((") + F + QLatin1Char('.') + D +
                            QStringLiteral(") Is Null));"));

    bericht.lstNachPrüfen3Aufnehmen.clear();
    bericht.lstNachPrüfen3Löschen.clear();
    const QString spalte = T + QLatin1Char('.') + D;
    if (!(rst->isBOF() && rst->isEOF())) {
        for (rst->MoveFirst(); !rst->isEOF(); rst->MoveNext()) {
            bericht.PrüfDateiname = rst->value(spalte).toString();
            bericht.LogNichtInDatenbank(datenbankName);
        }
    }
    for (const QString& name : std::as_const(m_ohneZeile)) {
        bericht.PrüfDateiname = name;
        bericht.LogNichtInDatenbank(datenbankName);
    }
    return rst;
}

} // namespace maintenance
