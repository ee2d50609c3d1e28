#pragma once

#include <QObject>
#include <QString>

namespace jet {
class Recordset;
}

namespace platform {

// The hidden data control of a grid: it carries the connection string, the
// recordset that code hands it and the statement that recordset was opened
// with (its record source). It owns nothing; bound grids read through its
// recordset. Code that moves the recordset calls notifyMoved() so that the
// bound grid's current row follows.
class AdoDataControl final : public QObject {
    Q_OBJECT

public:
    explicit AdoDataControl(QObject* parent = nullptr) : QObject(parent) {}

    QString ConnectionString;

    jet::Recordset* Recordset() const { return m_rs; }
    // The recordset and the statement it was opened with.
    void setRecordset(jet::Recordset* recordset);
    QString RecordSource() const { return m_source; }

    // The current record of the recordset has moved.
    void notifyMoved() { Q_EMIT moved(); }

Q_SIGNALS:
    void recordsetChanged();
    void moved();

private:
    jet::Recordset* m_rs = nullptr;
    QString m_source;
};

} // namespace platform
