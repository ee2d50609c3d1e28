#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace viewer {

// What the list window checks before a changed row is written, on the cell
// that is current at that moment: the marker column takes only "0", "1" and
// "-1", the year column only four characters that read as a number.
enum class Zeilenprüfung { Gut, MerkerFalsch, JahrFalsch };
Zeilenprüfung prüfeZeile(int spalte, const QString& text);

// A column whose values other programs own: an edit of it in the grid is put
// back at once with a message naming the program to use.
struct GeschützteSpalte {
    int position;    // grid column
    int feldText;    // catalogue id of the field name
    bool getrimmt;   // compared without leading and trailing blanks
    int meldungText; // catalogue id of the message after text 2002
};

// The five protected columns in the order they are checked.
const QList<GeschützteSpalte>& geschützteSpalten();

// The first protected column whose text in the grid differs from the stored
// value of its field (as text); a stored Null never differs. gridText gets a
// grid position, stored the column. nullptr when none.
const GeschützteSpalte*
ersteGeänderteSpalte(const std::function<QString(int position)>& gridText,
                     const std::function<QVariant(const GeschützteSpalte&)>& stored);

// The field name of a protected column in the album's language.
QString feldName(const GeschützteSpalte& spalte);

// Text 2002, CR LF and the column's own text.
QString schutzMeldung(const GeschützteSpalte& spalte);

} // namespace viewer
