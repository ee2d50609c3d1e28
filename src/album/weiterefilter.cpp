/*
 * Judges the dialog's entries in two stages: flags that need no persons come first, then the
 * persons are counted and either refused or given connectors.
 */
#include "weiterefilter.h"

#include "album/searchcriteria.h"
#include "settings/module1.h"

#include <algorithm>

namespace album {

WeitereFilterOk weitereFilterOk(const WeitereFilterEingaben& e) {
    const bool einePerson =
        std::find(e.personGefüllt.begin(), e.personGefüllt.end(), true) != e.personGefüllt.end();
    WeitereFilterOk ok;
    ok.aktiv = einePerson || e.nurNachDateiname || e.datumEinbeziehen;
    // False only when the date is left out and the complete file name is used; accepted persons
    // set it to true regardless.
    ok.weitereFilterText = !e.datumNichtEinbeziehen || !e.nachKomplettemDateinamen;
    if (!einePerson)
        return ok;

    const PersonCount count = countPersons(e.personGefüllt);
    ok.AnzahlPersonen = count.AnzahlPersonen;
    switch (count.refusal) {
    case PersonCount::Refusal::FirstTwo:
        ok.verweigert = settings::text(2102);
        return ok;
    case PersonCount::Refusal::Gap:
        ok.verweigert = settings::text(2103);
        return ok;
    case PersonCount::Refusal::None:
        break;
    }
    // All four connectors are filled, even for two persons.
    std::array<QString, 4> plus;
    for (int i = 0; i < 4; ++i)
        plus[i] = e.und[i] ? QStringLiteral(" And ") : QStringLiteral(" Or ");
    ok.Plus = plus;
    ok.weitereFilterText = true;
    return ok;
}

} // namespace album
