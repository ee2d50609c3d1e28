#pragma once

#include <QString>
#include <QVariant>

namespace jet {
class Recordset;
}

namespace viewer {

// A field value as the details window shows it: Null empty, whole numbers in
// decimal digits, other numbers in the default locale's form, a date in the
// short date form of region/region.h (with the time when it is not
// midnight), text as it stands.
QString feldText(const QVariant& value);

// The current record of a result set as the details window reads it: by
// column name, a column the result set lacks reading as Null, since a
// statement edited by hand may lack any column. The window never writes.
class Datensatzwerte {
public:
    // ergebnis may be null (no record: every value Null); it must outlive
    // this reader.
    explicit Datensatzwerte(const jet::Recordset* ergebnis) : m_ergebnis(ergebnis) {}

    QVariant wert(const QString& spalte) const;
    // The value as text (feldText); empty for Null.
    QString text(const QString& spalte) const { return feldText(wert(spalte)); }

private:
    const jet::Recordset* m_ergebnis;
};

} // namespace viewer
