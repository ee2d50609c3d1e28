#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

namespace jet {
class Recordset;
}

namespace platform {

// The rows of a recordset for a grid, read on demand: the model keeps no rows
// of its own, only the recordset's row positions; a cell is read through the
// recordset when the view paints it. Columns are the recordset's fields in
// order.
//
// Editing works on one row at a time, as a data grid does: the texts typed
// into the row's cells are kept apart until the row is written as a whole
// (writeRow) or its changes are dropped (cancelRow). Until then every cell of
// that row shows the typed text.
class DataGridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataGridModel(QObject* parent = nullptr);

    // The recordset to show, or nullptr; the columns are rebuilt and any
    // pending row is dropped. The model does not own the recordset.
    // allRows false: only the rows the recordset has read so far, so that
    // binding a large result to a grid nobody sees costs no reading to its
    // end; takeRows brings in the rest.
    void setRecordset(jet::Recordset* recordset, bool allRows = true);
    // Adds the rows the recordset has read since (every row first when
    // allRows).
    void takeRows(bool allRows);
    jet::Recordset* recordset() const { return m_rs; }
    // Reads the number of rows and the fields again (after a requery).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Editing rules: the grid as a whole and single columns.
    void setAllowUpdate(bool allow);
    bool allowUpdate() const { return m_allowUpdate; }
    void setLocked(int column, bool locked);
    bool locked(int column) const;
    bool editable(int column) const;

    QString caption(int column) const;
    void setCaption(int column, const QString& caption);

    // The text of a cell: the typed text in the row being edited, else the
    // stored value as text.
    QString cellText(int row, int column) const;
    QString storedText(int row, int column) const;
    // Puts text into a cell of the row being edited; a cell of another row
    // first makes that row the row being edited (the pending one must have
    // been written or dropped). Text equal to the stored text undoes the cell.
    void setCellText(int row, int column, const QString& text);

    // The row the record selector marks as current.
    void setCurrentRow(int row);

    bool isEditing() const { return m_editRow >= 0; }
    int editingRow() const { return m_editRow; }
    // Writes the typed cells of the row being edited in one transaction; on
    // failure nothing is written, the row stays in editing and the engine's
    // JetError is thrown.
    void writeRow();
    void cancelRow();

Q_SIGNALS:
    void editingChanged(int row);

private:
    QVariant storedValue(int row, int column) const;
    void rowChanged(int row);

    jet::Recordset* m_rs = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    bool m_allowUpdate = true;
    QList<bool> m_locked;
    QStringList m_captions;
    int m_editRow = -1;
    int m_currentRow = -1;
    QHash<int, QString> m_edited; // column -> typed text of the row being edited
};

} // namespace platform
