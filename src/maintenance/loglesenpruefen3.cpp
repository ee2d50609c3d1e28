// After check 3: delete the surplus files, or take them into the album.
#include "maintenance/form1.h"
#include "maintenance/loglesen.h"
#include "maintenance/nachpruefen3fenster.h"
#include "window/modal.h"

namespace maintenance {
namespace {

// The follow-up window of the main window, made at its first use.
template <typename Fenster> Fenster& nachPrüfen3(Form1& form1, const QString& name) {
    auto* fenster =
        dynamic_cast<Fenster*>(form1.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
    if (!fenster)
        fenster = new Fenster(form1);
    else
        fenster->ListeZeigen();
    return *fenster;
}

} // namespace

void LogLesen::btnÜberflüssigeLöschen_Click() {
    // The viewer stays open behind it.
    platform::showModally(
        &nachPrüfen3<NachPrüfen3Löschen>(form1, QStringLiteral("NachPrüfen3Löschen")));
}

void LogLesen::btnGefundeneAufnehmen_Click() {
    platform::showModally(
        &nachPrüfen3<NachPrüfen3Aufnehmen>(form1, QStringLiteral("NachPrüfen3Aufnehmen")));
    close();
}

} // namespace maintenance
