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
#include "viewer/form1.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTimer>

namespace viewer {

namespace {

jet::Recordset& offeneErgebnismenge(jet::Recordset* rs) {
    if (!rs || !rs->isOpen())
        throw jet::JetError(jet::Err::ObjectNotSet,
                            QStringLiteral("Object variable or With block variable not set"));
    return *rs;
}

struct Fehler {
    long nummer = 0;
    QString text;
    explicit operator bool() const { return nummer != 0; }
};

template <typename Schritt> Fehler versuche(Schritt schritt) {
    try {
        schritt();
    } catch (const jet::JetError& error) {
        return {error.number(), error.description()};
    }
    return {};
}

bool istBildOderVideo(const QString& pfad) {
    return dateiart(pfad) != Dateiart::Andere;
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

void Form1::ErsterDatensatz() {
    const QScopedValueRollback schritt(m_schrittLaeuft, true);
    if (versuche([&] { offeneErgebnismenge(ergebnismenge()).MoveFirst(); }))
        keinDatensatzMeldung();
    gridFolgen(m_listenfenster);
}

void Form1::LetzterDatensatz() {
    const QScopedValueRollback schritt(m_schrittLaeuft, true);
    const Fehler fehler = versuche([&] { offeneErgebnismenge(ergebnismenge()).MoveLast(); });
    if (fehler.nummer == jet::Err::ObjectNotSet)
        keinDatensatzMeldung();
    gridFolgen(m_listenfenster);
}

void Form1::VorherigesBild() {
    const QScopedValueRollback schritt(m_schrittLaeuft, true);
    jet::Recordset* rs = ergebnismenge();
    // Without a result set there is nothing to wrap to: the message, not a
    // failing move.
    const Fehler fehler = versuche([&] { offeneErgebnismenge(rs).MovePrevious(); });
    if (fehler.nummer == jet::Err::ObjectNotSet) {
        keinDatensatzMeldung();
        return;
    }
    bool vorDemAnfang = true;
    versuche([&] { vorDemAnfang = rs->isBOF(); });
    if (vorDemAnfang) {
        if (const Fehler wrap = versuche([&] { rs->MoveLast(); }))
            fehlerMeldung(wrap.nummer, wrap.text);
    } else if (fehler) {
        fehlerMeldung(fehler.nummer, fehler.text);
    }
    gridFolgen(m_listenfenster);
}

void Form1::NaechstesBild() {
    const QScopedValueRollback schritt(m_schrittLaeuft, true);
    jet::Recordset* rs = ergebnismenge();
    // The automatic advance passes over other files. A result without any
    // picture or video would keep it moving round for ever: after one whole
    // round it stops at the record it started from, and the advance ends.
    // The round is counted only when a record is passed over: a step to a
    // picture needs no count of the whole result.
    long runde = -1;
    const auto rundeZaehlen = [&] {
        runde = 0;
        versuche([&] { runde = offeneErgebnismenge(rs).rowCount(); });
    };
    long schritte = 0;
    for (;;) {
        // Events run between two records: a new search may have replaced
        // the result set meanwhile.
        rs = ergebnismenge();
        const Fehler fehler = versuche([&] { offeneErgebnismenge(rs).MoveNext(); });
        if (fehler.nummer == jet::Err::ObjectNotSet) {
            keinDatensatzMeldung();
            return;
        }
        bool hinterDemEnde = true;
        versuche([&] { hinterDemEnde = rs->isEOF(); });
        if (hinterDemEnde) {
            if (const Fehler wrap = versuche([&] { rs->MoveFirst(); }))
                fehlerMeldung(wrap.nummer, wrap.text);
        } else if (fehler && fehler.nummer != jet::Err::AdoOperationCanceled) {
            fehlerMeldung(fehler.nummer, fehler.text);
        }
        gridFolgen(m_listenfenster);
        if (!m_automatikLaeuft)
            return;

        bool zeigbar = false;
        versuche([&] {
            DateinameAufloesen(rs, m_query.album());
            zeigbar = istBildOderVideo(album::vadud().AufgeloesterDateiname);
        });
        if (zeigbar)
            return;
        if (runde < 0)
            rundeZaehlen();
        if (++schritte >= runde) {
            m_automatikLaeuft = false;
            Timer1->stop();
            return;
        }
        // F7 can end the search between two records; every other command
        // waits for the step to end (m_schrittLaeuft).
        QCoreApplication::processEvents();
    }
}

} // namespace viewer
