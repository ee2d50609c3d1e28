/*
 * Rebuilds the list box from scratch on each call, keeping the non-empty titles that pass a
 * case-sensitive prefix test, and counts them.
 */
#include "fenstertitel.h"

#include "settings/module1.h"

#include <QListWidget>

namespace exchange {

int FensterTitelSammeln(QListWidget* lstFensterTitel, const QStringList& titel) {
    lstFensterTitel->clear();
    const QString anfang = settings::text(1001);
    for (const QString& t : titel) {
        if (!t.isEmpty() && t.startsWith(anfang, Qt::CaseSensitive))
            lstFensterTitel->addItem(t);
    }
    return lstFensterTitel->count();
}

} // namespace exchange
