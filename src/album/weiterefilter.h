#pragma once

#include <QString>

#include <array>
#include <optional>

namespace album {

// What OK of the further-filter dialog reads of its entries.
struct WeitereFilterEingaben {
    std::array<bool, 5> personGefüllt{}; // which person boxes hold a person
    std::array<bool, 4> und{};           // Und1..Und4 chosen, else Or
    bool nachKomplettemDateinamen = true;
    bool nurNachDateiname = false;
    bool datumEinbeziehen = false;
    bool datumNichtEinbeziehen = true;
};

// What OK makes of them: the indicator and the person box of the search form,
// the number of persons, and either the connectors or a refusal that keeps
// the dialog open for the correction.
struct WeitereFilterOk {
    bool aktiv = false;                // the search form's "further filters active"
    bool weitereFilterText = false;    // its person box shows text 1114, else "*"
    qint32 AnzahlPersonen = 0;         // also after a refusal, as far as the count came
    std::optional<QString> verweigert; // the refusal's message
    // " And " or " Or " between the persons; set only when persons were
    // accepted, so that a date or sort alone keeps the earlier ones.
    std::optional<std::array<QString, 4>> Plus;
};

WeitereFilterOk weitereFilterOk(const WeitereFilterEingaben& e);

} // namespace album
