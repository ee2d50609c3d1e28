// The record generation window, behind the write test, and what connects it
// to the run and to the drop of files on its list.
#include "maintenance/datensteuerung.h"
#include "maintenance/duplikatwarnung.h"
#include "maintenance/form1.h"
#include "maintenance/generierungsdrop.h"
#include "maintenance/generierungslauf.h"
#include "maintenance/generierungsvariablen.h"
#include "maintenance/jahrfestlegen.h"
#include "maintenance/neuedatensaetzegenerieren.h"

#include "dialogs/dialogs.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"

#include <QLabel>

namespace maintenance {
namespace {

// Sets the run's flag for as long as the run goes, whatever way it ends.
class LaufFlagge {
public:
    explicit LaufFlagge(NeueDatensätzeGenerieren& fenster) : m_fenster(fenster) {
        m_fenster.LaufAktiv = true;
        m_fenster.AbbruchGewünscht = false;
    }
    ~LaufFlagge() { m_fenster.LaufAktiv = false; }
    LaufFlagge(const LaufFlagge&) = delete;
    LaufFlagge& operator=(const LaufFlagge&) = delete;

private:
    NeueDatensätzeGenerieren& m_fenster;
};

} // namespace

GenerierungsLauf::Umgebung Form1::generierungsUmgebung(NeueDatensätzeGenerieren& fenster) {
    // The dialogs and the progress belong to the window, which outlives the
    // run: the lambdas hold it, not this function's names for it.
    GenerierungsLauf::Umgebung umgebung;
    umgebung.db = db;
    umgebung.dbNeu = fenster.dbNeu();
    umgebung.appPath = m_album.programFolder;
    umgebung.jahrFestlegen = [&f = fenster] {
        JahrFestlegen dialog(f.Variablen, &f);
        dialog.Form_Load();
        dialog.exec();
    };
    umgebung.duplikatWarnung = [&f = fenster] {
        DuplikatWarnung dialog(f.Variablen, &f);
        dialog.Form_Load();
        dialog.exec();
    };
    umgebung.fortschritt = [&f = fenster](const QString& eintrag) { f.fortschrittZeigen(eintrag); };
    umgebung.abbrechen = [&f = fenster] { return f.AbbruchGewünscht; };
    return umgebung;
}

void Form1::GenerierungStarten(NeueDatensätzeGenerieren& fenster) {
    if (!fenster.NutzerPaareVollständig())
        return;
    const QStringList einträge = fenster.Einträge();
    if (einträge.isEmpty()) {
        platform::msgBox(settings::text(1442));
        return;
    }

    const GenerierungsLauf::Umgebung umgebung = generierungsUmgebung(fenster);
    GenerierungsLauf::Ergebnis ergebnis;
    {
        LaufFlagge flagge(fenster);
        SpaltenbreiteWiederherstellen();
        ergebnis =
            GenerierungsLauf::ausführen(einträge, fenster.laufWerte(), fenster.Variablen, umgebung);
    }

    switch (ergebnis.ende) {
    case GenerierungsLauf::Ende::Fertig:
        platform::msgBox(GenerierungsLauf::endeText(ergebnis.übersprungen.size()));
        DatenAnzeigen(ergebnis.recordset);
        break;
    case GenerierungsLauf::Ende::Abgebrochen:
        // The records written before the stop are in the album: the grid
        // shows them, without the message of a finished run.
        DatenAnzeigen(ergebnis.recordset);
        break;
    case GenerierungsLauf::Ende::JahrAbgebrochen:
        // The run has said why; the grid keeps what it shows.
        break;
    }
    platform::setMousePointer(platform::Pointer::Default);
    fenster.close();
}

void Form1::NeueDatensätzeGenerierenZeigen() {
    NeueDatensätzeGenerieren fenster(*this);
    if (!fenster.Form_Load())
        return;
    // One drop intake per opening: the notice on endings once, each file
    // once, whether it came by a drop or from check 3.
    DropAufnahme aufnahme(m_album.programFolder);
    aufnahme.öffnen();
    // What check 3's adoption handed over; a name that is in the list
    // already stays there once.
    for (const QString& name : std::as_const(lstZuGenerieren)) {
        if (!fenster.EnthältEintrag(name))
            fenster.EintragHinzufügen(name);
        aufnahme.vormerken(name);
    }
    lstZuGenerieren.clear();

    fenster.StartAktion = [this, &fenster] { GenerierungStarten(fenster); };
    dropVerbinden(fenster, aufnahme);
    platform::showModally(&fenster);
}

} // namespace maintenance
