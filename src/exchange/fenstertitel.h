#pragma once

#include <QStringList>

class QListWidget;

namespace exchange {

// The search for a second running copy of the program: fills the list with
// the titles that begin, letter case included, with text 1001 ("Lumivo-",
// the start of every viewer's title) and returns their number. The own
// viewer is among them, so a second copy runs when the number is 2 or more.
int FensterTitelSammeln(QListWidget* lstFensterTitel, const QStringList& titel);

} // namespace exchange
