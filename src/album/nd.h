#pragma once

#include <QStringList>

namespace album {

// The album's user-defined columns as the search form's never-shown window for
// user-defined fields keeps them: names exactly as stored, in table order, and
// at the same positions each column's DAO type number as text. Filled once
// when the album is opened; read by the list window, the details window, the
// export and the language conversion.
struct NDLists {
    QStringList ListNutzerdefinierteFelder;
    QStringList ListDatenTyp;

    void clear() {
        ListNutzerdefinierteFelder.clear();
        ListDatenTyp.clear();
    }
};

} // namespace album
