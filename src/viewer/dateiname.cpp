#include "dateiname.h"

#include "album/vadudstate.h"
#include "files/storedname.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "settings/module1.h"

namespace viewer {

void DateinameAufloesen(jet::Recordset* rs) {
    if (!rs || !rs->isOpen())
        throw jet::JetError(jet::Err::ObjectNotSet,
                            QStringLiteral("Object variable or With block variable not set"));
    const QVariant gespeichert = rs->value(settings::text(1028));
    if (gespeichert.isNull())
        throw jet::JetError(InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    album::vadud().AufgeloesterDateiname =
        platform::files::resolveStoredName(gespeichert.toString(), settings::module1().AppPath);
}

} // namespace viewer
