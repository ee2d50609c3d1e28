/*
 * Judges edits made in the list grid. One test looks at a single cell's text before its row is
 * written; the other compares the guarded columns with their stored values and names the first
 * that differs. Neither touches the grid or the result set: the caller hands in the text, or
 * functions that fetch it, and acts on the answer. A guarded column's table entry also leads to
 * its field name and to its message.
 */
#include "dbgridformpruefung.h"

#include "grid/datagridtext.h"
#include "settings/module1.h"

#include <QLocale>

namespace viewer {

Zeilenprüfung prüfeZeile(int spalte, const QString& text) {
    if (spalte == 0) {
        if (text != QLatin1String("0") && text != QLatin1String("1") && text != QLatin1String("-1"))
            return Zeilenprüfung::MerkerFalsch;
    } else if (spalte == 1) {
        // The length is taken from the untrimmed text: "1987" passes, while " 1987" has five
        // characters and fails although it reads as a number.
        bool number = false;
        QLocale::c().toDouble(text.trimmed(), &number);
        if (text.size() != 4 || !number)
            return Zeilenprüfung::JahrFalsch;
    }
    return Zeilenprüfung::Gut;
}

const QList<GeschützteSpalte>& geschützteSpalten() {
    static const QList<GeschützteSpalte> spalten = {{6, 1028, false, 2003},  // Dateiname
                                                    {9, 1031, false, 2003},  // DateinameKurz
                                                    {10, 1032, true, 2004},  // DDatum
                                                    {11, 1106, true, 2005},  // BreitePixel
                                                    {12, 1107, true, 2006}}; // HoehePixel
    return spalten;
}

const GeschützteSpalte*
ersteGeänderteSpalte(const std::function<QString(int position)>& gridText,
                     const std::function<QVariant(const GeschützteSpalte&)>& stored) {
    for (const GeschützteSpalte& spalte : geschützteSpalten()) {
        const QVariant value = stored(spalte);
        // DBGridNeu_Change hands in an empty QVariant when a field cannot be read, so such a
        // column is passed over like a stored Null.
        if (value.isNull() || !value.isValid())
            continue;
        QString imGitter = gridText(spalte.position);
        QString gespeichert = platform::gridText(value);
        if (spalte.getrimmt) {
            imGitter = imGitter.trimmed();
            gespeichert = gespeichert.trimmed();
        }
        // The pointer leads into the static table and stays valid after the call.
        if (imGitter != gespeichert)
            return &spalte;
    }
    return nullptr;
}

QString feldName(const GeschützteSpalte& spalte) {
    switch (spalte.feldText) {
    case 1028:
        return settings::text(1028);
    case 1031:
        return settings::text(1031);
    case 1032:
        return settings::text(1032);
    case 1106:
        return settings::text(1106);
    default:
        return settings::text(1107);
    }
}

QString schutzMeldung(const GeschützteSpalte& spalte) {
    QString text;
    switch (spalte.meldungText) {
    case 2003:
        text = settings::text(2003);
        break;
    case 2004:
        text = settings::text(2004);
        break;
    case 2005:
        text = settings::text(2005);
        break;
    default:
        text = settings::text(2006);
        break;
    }
    return settings::text(2002) + QLatin1String("\r\n") + text;
}

} // namespace viewer
