#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace platform {

// The data control of a grid window that works on one album: it opens its
// database by name (shared or alone, for writing or only reading) and its
// record source on it as an updatable set of keys, and holds both until it
// goes. Bound grids read through its recordset; Refresh() reads the record
// source again, in its current order.
class DaoDataControl final : public QObject {
    Q_OBJECT

public:
    explicit DaoDataControl(QObject* parent = nullptr);
    ~DaoDataControl() override;

    QString Connect = QStringLiteral("Access 2000;"); // the kind of database, for show only
    QString DatabaseName;
    bool Exclusive = false;
    bool ReadOnly = false;
    QString RecordSource;

    // Opens the database when it is not open yet (or another one is named
    // now) and the record source on it; its first record is current. Throws
    // jet::JetError: the open's (FileNotFound 3024, CannotOpenForWriting
    // 3051, CouldNotUse 3045, ...) or the statement's. A failed refresh leaves
    // the former recordset in place.
    void Refresh();

    jet::Database* Database() const { return m_db.get(); }
    jet::Recordset* Recordset() const { return m_rs.get(); }

    // Closes the recordset and the database.
    void close();

Q_SIGNALS:
    // A new recordset took the place of the old one (or none is left after
    // close()); bound grids take it. The old one stays open until the
    // signal's receivers have run.
    void recordsetChanged();

private:
    std::unique_ptr<jet::Database> m_db;
    std::unique_ptr<jet::Recordset> m_rs;
};

} // namespace platform
