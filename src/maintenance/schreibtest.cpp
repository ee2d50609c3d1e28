#include "maintenance/schreibtest.h"

#include "jet/database.h"
#include "jet/error.h"
#include "maintenance/form1.h"

#include <memory>

namespace maintenance {

bool albumSchreibbar(const Form1& form) {
    // A run that holds the album read-only writes nothing, whatever a second
    // open would say.
    bool schreibbar = !form.zustand().Lesemodus;
    if (schreibbar) {
        // A throw-away workspace of its own, dropped at the end: the
        // window's db stays as it is.
        const std::unique_ptr<jet::Workspace> test =
            jet::Workspace::create(QStringLiteral("Admin"), QString());
        try {
            test->openDatabase(form.album().albumFile(), false, false);
        } catch (const jet::JetError& e) {
            // Held by another program is no more writable than write-protected.
            schreibbar =
                e.number() != jet::Err::CannotOpenForWriting && e.number() != jet::Err::CouldNotUse;
        }
    }
    return schreibbar;
}

} // namespace maintenance
