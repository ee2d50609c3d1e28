/*
 * Serves a grid's cells from the recordset by row position, with the typed text of one row laid
 * over them. An edit starts in setCellText, which fills m_edited and names the row in m_editRow,
 * and ends in writeRow or cancelRow; m_editRow goes back to -1 when m_edited runs empty. Reading a
 * cell turns a JetError into an empty value, while writeRow passes it on to its caller. The number
 * of rows is taken in setRecordset and grows only through takeRows, so it does not follow the
 * recordset by itself.
 */
#include "datagridmodel.h"

#include "grid/datagridtext.h"
#include "jet/error.h"
#include "jet/recordset.h"

#include <limits>

namespace platform {

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

namespace {
// A grid can show no more rows than an int counts.
int gridRows(long rows) {
    // A long can be wider than an int: 3000000000 rows would become 2147483647.
    return int(qMin<long>(rows, std::numeric_limits<int>::max()));
}
} // namespace

void DataGridModel::setRecordset(jet::Recordset* recordset, bool allRows) {
    beginResetModel();
    m_rs = recordset;
    m_editRow = -1;
    m_currentRow = -1;
    m_edited.clear();
    m_rows = 0;
    m_columns = 0;
    m_captions.clear();
    m_locked.clear();
    if (m_rs && m_rs->isOpen()) {
        try {
            // Only the keys are read here.
            m_rows = gridRows(allRows ? m_rs->rowCount() : m_rs->rowsRead());
            m_columns = m_rs->fieldCount();
            for (int c = 0; c < m_columns; ++c)
                m_captions << m_rs->fieldName(c);
        } catch (const jet::JetError&) {
            // A failure part way leaves an empty grid, not one with only some of its captions.
            m_rows = 0;
            m_columns = 0;
            m_captions.clear();
        }
    }
    m_locked = QList<bool>(m_columns, false);
    endResetModel();
}

void DataGridModel::takeRows(bool allRows) {
    if (!m_rs)
        return;
    int rows = m_rows;
    try {
        if (!m_rs->isOpen())
            return;
        rows = gridRows(allRows ? m_rs->rowCount() : m_rs->rowsRead());
    } catch (const jet::JetError&) {
        return;
    }
    // Rows are only ever added here: with 100 shown and 250 read, rows 100 to 249 are inserted. A
    // smaller number takes a reload.
    if (rows <= m_rows)
        return;
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

void DataGridModel::reload() {
    // Copied first, because setRecordset clears both. They come back only when the number of
    // columns is unchanged, which is a check by count and not by field name. A pending row is
    // dropped.
    const QList<bool> locks = m_locked;
    const QStringList captions = m_captions;
    setRecordset(m_rs);
    if (locks.size() == m_columns)
        m_locked = locks;
    if (captions.size() == m_columns)
        m_captions = captions;
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataGridModel::storedValue(int row, int column) const {
    if (!m_rs || row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return {};
    try {
        return m_rs->valueAt(row, column);
    } catch (const jet::JetError&) {
        // A closed recordset or a row gone elsewhere shows empty.
        return {};
    }
}

QString DataGridModel::storedText(int row, int column) const {
    return gridText(storedValue(row, column));
}

QString DataGridModel::cellText(int row, int column) const {
    if (row == m_editRow) {
        auto typed = m_edited.constFind(column);
        if (typed != m_edited.constEnd())
            return *typed;
    }
    return storedText(row, column);
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // Typed text needs its own test here, since a stored value goes to gridDisplayText as a
        // value and not as the text cellText gives.
        if (index.row() == m_editRow && m_edited.contains(index.column()))
            return gridDisplayText(m_edited.value(index.column()));
        return gridDisplayText(storedValue(index.row(), index.column()));
    }
    case Qt::EditRole:
        return cellText(index.row(), index.column());
    default:
        return {};
    }
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable(index.column()))
        return false;
    setCellText(index.row(), index.column(), value.toString());
    return true;
}

void DataGridModel::setCellText(int row, int column, const QString& text) {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    if (m_editRow != row) {
        // Setting a cell to the text it already has must not put the row in editing.
        if (text == storedText(row, column))
            return;
        m_edited.clear();
        m_editRow = row;
    }
    // With "Rock" stored, typing "Rocky" keeps an entry and typing "Rock" again removes it; if
    // that was the last entry, the row leaves editing below.
    if (text == storedText(row, column))
        m_edited.remove(column);
    else
        m_edited.insert(column, text);
    const QModelIndex cell = index(row, column);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    if (m_edited.isEmpty())
        m_editRow = -1;
    rowChanged(row);
}

void DataGridModel::rowChanged(int row) {
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    Q_EMIT editingChanged(m_editRow);
}

void DataGridModel::writeRow() {
    if (m_editRow < 0)
        return;
    if (!m_rs)
        throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("Object variable not set."));
    // One UPDATE for the whole row, so a refused value writes nothing. The
    // recordset's current record is put back where it was.
    const long before = m_rs->AbsolutePosition();
    // A position below 0 is no record to go back to, and the edited row is already current after
    // the write.
    const auto restore = [&] {
        if (before >= 0 && before != m_editRow)
            m_rs->setAbsolutePosition(before);
    };
    try {
        m_rs->setAbsolutePosition(m_editRow);
        m_rs->Edit();
        // An emptied cell is passed on as an invalid QVariant instead of an empty string.
        for (auto it = m_edited.cbegin(); it != m_edited.cend(); ++it)
            m_rs->setValue(it.key(), it.value().isEmpty() ? QVariant() : QVariant(it.value()));
        m_rs->Update();
    } catch (const jet::JetError&) {
        // A second failure while cleaning up is swallowed, so the caller gets the first error.
        // m_edited and m_editRow are left untouched, which keeps the row in editing.
        try {
            if (m_rs->editing())
                m_rs->CancelUpdate();
            restore();
        } catch (const jet::JetError&) {
        }
        throw;
    }
    // Kept aside because the editing state is cleared before the signals, whose receivers then
    // read stored values.
    const int row = m_editRow;
    m_edited.clear();
    m_editRow = -1;
    restore();
    Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1), {Qt::DisplayRole, Qt::EditRole});
    rowChanged(row);
}

void DataGridModel::cancelRow() {
    if (m_editRow < 0)
        return;
    // The recordset needs no undoing, as the typed text was held only in m_edited.
    const int row = m_editRow;
    m_edited.clear();
    m_editRow = -1;
    Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1), {Qt::DisplayRole, Qt::EditRole});
    rowChanged(row);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return caption(section);
    // The record selector: a pencil on the row being edited, an arrow on the
    // current row.
    if (section == m_editRow)
        return QStringLiteral("\u270E");
    // The pencil wins when the row is both current and in editing.
    return section == m_currentRow ? QStringLiteral("\u25B6") : QString();
}

void DataGridModel::setCurrentRow(int row) {
    if (row == m_currentRow)
        return;
    const int previous = m_currentRow;
    m_currentRow = row;
    if (previous >= 0 && previous < m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, previous, previous);
    if (row >= 0 && row < m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

void DataGridModel::setAllowUpdate(bool allow) {
    if (allow == m_allowUpdate)
        return;
    m_allowUpdate = allow;
    // An empty list of roles means that all of them may have changed. Without cells there is no
    // valid index to report.
    if (m_rows > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {});
}

void DataGridModel::setLocked(int column, bool locked) {
    // No signal goes out; editable reads the lock each time flags or setData asks.
    if (column >= 0 && column < m_locked.size())
        m_locked[column] = locked;
}

bool DataGridModel::locked(int column) const {
    return column >= 0 && column < m_locked.size() && m_locked[column];
}

bool DataGridModel::editable(int column) const {
    // The null test has to come before the calls on the recordset below. A recordset that throws
    // there counts as not editable.
    if (!m_allowUpdate || locked(column) || column < 0 || column >= m_columns || !m_rs)
        return false;
    try {
        return m_rs->isOpen() && m_rs->updatable();
    } catch (const jet::JetError&) {
        return false;
    }
}

QString DataGridModel::caption(int column) const {
    return column >= 0 && column < m_captions.size() ? m_captions[column] : QString();
}

void DataGridModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

} // namespace platform
