/*
 * Runs the fill of the export database and the copy of the files over one selection of records,
 * and sums up how they ended. Both parts go through über, which opens a new source for each walk,
 * so the copy does not depend on where the fill left its source. ausführen joins the parts, and
 * befehlsEnde turns the joint outcome into the texts for the user. The cancel question in
 * m_fortschritt is shared by both parts and asked again between them.
 */
#include "exportausfuehrung.h"

#include "dialogs/dialogs.h"
#include "exchange/dateienkopieren.h"
#include "exchange/exportdatenbank.h"
#include "exchange/exportquelle.h"
#include "jet/error.h"
#include "settings/module1.h"

#include <QDir>

#include <memory>

namespace exchange {
namespace {

// A run over the marked records whose album cannot be read: the open
// failure's message.
Ergebnis markierteNichtLesbar(const ExportAuftrag& auftrag, const jet::JetError& e) {
    platform::msgBox(settings::text(2028) + platform::CrLf +
                         QDir::toNativeSeparators(ExportQuelle::albumPfad(auftrag.appPath)) +
                         platform::CrLf + QStringLiteral("Errorcode: ") +
                         QString::number(e.number()) + platform::CrLf +
                         QStringLiteral("Errortext: ") + e.description(),
                     platform::Buttons::Ok, platform::Icon::Critical);
    Ergebnis ergebnis;
    ergebnis.ausgang = Ausgang::Fehler;
    return ergebnis;
}

// Runs a walk over the selection of auftrag.
Ergebnis über(const ExportAuftrag& auftrag, jet::Recordset* ergebnismenge,
              const std::function<Ergebnis(ExportQuelle&)>& walk) {
    // The current result is walked in place, so its record moves for its other users too; the
    // marked records get a source of their own.
    if (!auftrag.markiert) {
        ExportQuelle quelle(ergebnismenge);
        return walk(quelle);
    }
    std::unique_ptr<ExportQuelle> quelle;
    // Only the opening is guarded: a JetError thrown during the walk itself goes on to the caller.
    try {
        quelle = ExportQuelle::markierte(auftrag);
    } catch (const jet::JetError& e) {
        return markierteNichtLesbar(auftrag, e);
    }
    return walk(*quelle);
}

} // namespace

// The order ranks the outcomes: a cancel or stop hides failures and skips. Two skipped records
// without a stop give text 2233 and a second line ending in 2; with a stop the count is not
// mentioned.
BefehlsEnde befehlsEnde(const BefehlsAusgang& ausgang) {
    if (ausgang.abgebrochen || ausgang.gestoppt)
        return {settings::text(2220), settings::text(2221)};
    if (ausgang.fehler || ausgang.uebersprungen > 0) {
        QString text = settings::text(2233);
        if (ausgang.uebersprungen > 0)
            text += platform::CrLf + settings::text(2234) + QString::number(ausgang.uebersprungen);
        return {settings::text(2235), text};
    }
    return {settings::text(1007), settings::text(2022)};
}

ExportAusführung::ExportAusführung(ExportAuftrag auftrag, jet::Recordset* ergebnismenge,
                                   std::function<void()> bewegt, Fortschritt fortschritt)
    : m_auftrag(std::move(auftrag)), m_ergebnismenge(ergebnismenge), m_bewegt(std::move(bewegt)),
      m_fortschritt(std::move(fortschritt)) {}

Ergebnis ExportAusführung::exportdatenbank() const {
    const Ergebnis e = über(m_auftrag, m_ergebnismenge, [&](ExportQuelle& q) {
        return exportdatenbankFüllen(q, m_auftrag, m_fortschritt);
    });
    // Told after a failed or cancelled walk as well, since the record may have moved by then. A
    // walk over the marked records leaves the shared result alone.
    if (!m_auftrag.markiert && m_bewegt)
        m_bewegt();
    return e;
}

Ergebnis ExportAusführung::dateien(const QString& zielVerzeichnis) const {
    const Ergebnis e = über(m_auftrag, m_ergebnismenge, [&](ExportQuelle& q) {
        return dateienKopieren(q, zielVerzeichnis, m_auftrag, m_fortschritt);
    });
    if (!m_auftrag.markiert && m_bewegt)
        m_bewegt();
    return e;
}

BefehlsAusgang ExportAusführung::ausführen(bool datenbank, bool dateien,
                                           const QString& zielVerzeichnis) const {
    // Without a cancel function the run counts as never cancelled.
    const auto abgebrochen = [this] {
        return m_fortschritt.abgebrochen && m_fortschritt.abgebrochen();
    };
    BefehlsAusgang ausgang;
    // A failed fill does not hold back the copy; the failure is kept and joined with that of the
    // copy below.
    if (datenbank)
        ausgang.fehler = exportdatenbank().ausgang == Ausgang::Fehler;
    if (dateien && !abgebrochen()) {
        // The parameter dateien hides the method of the same name, so this-> is needed.
        const Ergebnis e = this->dateien(zielVerzeichnis);
        ausgang.fehler = ausgang.fehler || e.ausgang == Ausgang::Fehler;
        ausgang.gestoppt = e.ausgang == Ausgang::Gestoppt;
        ausgang.uebersprungen = e.uebersprungen;
    }
    // Asked once more at the end, so a cancel during either part counts, whatever that part
    // returned.
    ausgang.abgebrochen = abgebrochen();
    return ausgang;
}

} // namespace exchange
