/*
 * Keeps a table view and one recordset in step both ways: followRecordset carries a record moved
 * by code to the current cell, and cellMoved carries a moved cell to the record. setDataSource
 * only stores the recordset; the model works on the former one until ReBind hands the new one
 * over, so a new source needs both calls in that order. Typed text gathers in the model, and
 * leaveCell and commitPendingRow both write it through finishRow. The row numbers of the view and
 * the model are compared directly with the recordset's AbsolutePosition.
 */
#include "datagrid.h"

#include "dialogs/dialogs.h"
#include "grid/datagridmodel.h"
#include "grid/datagridview.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "window/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace platform {

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    m_model = new DataGridModel(this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_caption->setContentsMargins(4, 2, 4, 2);
    m_caption->hide();
    m_view = new DataGridView(*this, this);
    m_view->setModel(m_model);
    // A column is sized by the rows in view and a few more: Qt's default
    // measures a thousand rows of every column at each rebind, which over a
    // large album costs more than the refresh itself.
    m_view->horizontalHeader()->setResizeContentsPrecision(64);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { Q_EMIT HeadClick(section); });
    connect(m_view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        // Without a column there is no cell to make current, so the double click is dropped.
        if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
            return;
        const int column = qMax(0, m_view->currentIndex().column());
        m_view->selectionModel()->setCurrentIndex(m_model->index(row, column),
                                                  QItemSelectionModel::ClearAndSelect);
        // A row that had to stay in editing keeps the grid where it was.
        if (currentRow() == row)
            Q_EMIT DblClick();
    });
}

DataGrid::~DataGrid() = default;

bool DataGrid::isEditingCell() const {
    return m_view->editorOpen();
}

QTableView* DataGrid::view() const {
    return m_view;
}

void DataGrid::setDataSource(jet::Recordset* recordset) {
    // Has to run while the model still holds the former recordset, since the typed text belongs to
    // that one.
    if (m_model->isEditing() && !commitPendingRow())
        m_model->cancelRow(); // its recordset goes: a refused row cannot stay
    m_source = recordset;
}

void DataGrid::ReBind() {
    m_view->closeOpenEditor();
    // Only a hidden grid with m_rowsWhenShown set makes do with the rows read so far; showEvent
    // brings in the rest.
    m_model->setRecordset(m_source, !(m_rowsWhenShown && !isVisible()));
    // Until widths are applied, each column as wide as its caption and the
    // first rows need, within bounds; only the rows in view are read. With a
    // default width, every column gets that.
    QHeaderView* header = m_view->horizontalHeader();
    // With a default section size of 90 pixels, a measured width stays between 60 and 270.
    const int least = header->defaultSectionSize() * 2 / 3;
    const int most = header->defaultSectionSize() * 3;
    // At 15 twips per pixel, a default width of 1200 twips gives 80 pixels.
    const int fixed = int(std::lround(m_defColWidth / twipsPerPixelX()));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_defColWidth > 0) {
            header->resizeSection(c, fixed);
            continue;
        }
        const int wanted = qMax(header->sectionSizeHint(c), m_view->columnSizeHint(c));
        header->resizeSection(c, qBound(least, wanted, most));
    }
    m_view->horizontalScrollBar()->setValue(0);
    m_view->verticalScrollBar()->setValue(0);
    if (m_model->rowCount() > 0 && m_model->columnCount() > 0) {
        // The first record of a new source is current.
        m_view->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect);
    }
}

void DataGrid::takeReadRows() {
    m_model->takeRows(false);
}

void DataGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A grid bound while hidden counts its rows now that they are seen.
    if (m_rowsWhenShown)
        m_model->takeRows(true);
}

// Leaves the current cell alone when the recordset is closed, stands before the first or after the
// last record, or cannot tell its position.
void DataGrid::followRecordset() {
    if (!m_source)
        return;
    long row = -1;
    try {
        if (!m_source->isOpen() || m_source->isBOF() || m_source->isEOF())
            return;
        row = m_source->AbsolutePosition();
    } catch (const jet::JetError&) {
        return;
    }
    // The position can lie beyond the rows a hidden grid has taken so far, and then there is no
    // cell to go to.
    if (row < 0 || row >= m_model->rowCount() || row == currentRow())
        return;
    const int column = qMax(0, m_view->currentIndex().column());
    const QModelIndex target = m_model->index(int(row), column);
    m_view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(target);
}

bool DataGrid::AllowUpdate() const {
    return m_model->allowUpdate();
}

void DataGrid::setAllowUpdate(bool allow) {
    m_model->setAllowUpdate(allow);
}

void DataGrid::setAllowRowSizing(bool allow) {
    m_allowRowSizing = allow;
    m_view->verticalHeader()->setSectionResizeMode(allow ? QHeaderView::Interactive
                                                         : QHeaderView::Fixed);
}

void DataGrid::setTabAction(int action) {
    m_tabAction = action;
    m_view->setTabKeyNavigation(action != 0);
}

QString DataGrid::Caption() const {
    return m_caption->text();
}

void DataGrid::setCaption(const QString& caption) {
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

int DataGrid::Col() const {
    // Set only while finishRow emits BeforeUpdate; at other times it is -1 and the view's cell
    // answers.
    if (m_checkColumn >= 0)
        return m_checkColumn;
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::setCol(int column) {
    const int row = currentRow();
    if (row < 0 || column < 0 || column >= columnCount())
        return;
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, column),
                                              QItemSelectionModel::ClearAndSelect);
}

int DataGrid::currentRow() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int DataGrid::LeftCol() const {
    // columnAt gives -1 when no column lies at the left edge, as in a grid without columns; that
    // becomes 0.
    return qMax(0, m_view->columnAt(0));
}

void DataGrid::Scroll(int columns, int rows) {
    QScrollBar* horizontal = m_view->horizontalScrollBar();
    QScrollBar* vertical = m_view->verticalScrollBar();
    // setValue holds the result within the bar's range, so a step too far stops at the end.
    horizontal->setValue(horizontal->value() + columns);
    vertical->setValue(vertical->value() + rows);
}

void DataGrid::Refresh() {
    m_view->viewport()->update();
    m_view->horizontalHeader()->viewport()->update();
    m_view->verticalHeader()->viewport()->update();
}

int DataGrid::columnCount() const {
    return m_model->columnCount();
}

double DataGrid::columnWidth(int column) const {
    return m_view->horizontalHeader()->sectionSize(column) * twipsPerPixelX();
}

void DataGrid::setColumnWidth(int column, double twips) {
    if (column < 0 || column >= columnCount())
        return;
    // Negative widths become 0. At 15 twips per pixel, 1000 twips is 66.67 and rounds to 67
    // pixels.
    const int pixels = qMax(0, int(std::lround(twips / twipsPerPixelX())));
    QHeaderView* header = m_view->horizontalHeader();
    // A hidden column reports 0 but keeps the width it shows again with,
    // which must change as well.
    if (header->isSectionHidden(column) || header->sectionSize(column) != pixels)
        header->resizeSection(column, pixels);
}

bool DataGrid::columnVisible(int column) const {
    return column >= 0 && column < columnCount() && !m_view->isColumnHidden(column);
}

bool DataGrid::columnLocked(int column) const {
    return m_model->locked(column);
}

void DataGrid::setColumnLocked(int column, bool locked) {
    m_model->setLocked(column, locked);
}

QString DataGrid::columnCaption(int column) const {
    return m_model->caption(column);
}

void DataGrid::setColumnCaption(int column, const QString& caption) {
    m_model->setCaption(column, caption);
}

QString DataGrid::columnText(int column) const {
    // The view's cell may already be on another row while BeforeUpdate runs, so the row in editing
    // goes first.
    const int row = m_model->isEditing() ? m_model->editingRow() : currentRow();
    if (row < 0)
        return {};
    return m_model->cellText(row, column);
}

void DataGrid::setColumnText(int column, const QString& text) {
    const int row = m_model->isEditing() ? m_model->editingRow() : currentRow();
    if (row < 0 || column < 0 || column >= columnCount())
        return;
    m_model->setCellText(row, column, text);
    // An open editor holds its own copy of the text and has to be brought in line. setText puts
    // the cursor at the end, so it is skipped when the text already matches.
    if (QLineEdit* editor = m_view->delegate()->editorAt(m_model->index(row, column))) {
        if (editor->text() != text)
            editor->setText(text);
    }
}

bool DataGrid::commitPendingRow() {
    m_view->closeOpenEditor();
    if (!m_model->isEditing())
        return true;
    // Gives true also when the recordset refused the row, because finishRow has then dropped the
    // changes.
    return finishRow(Col());
}

bool DataGrid::leaveCell(int previousRow, int previousColumn, int row) {
    // Moves within the row in editing do not write it: going from column 2 to column 3 of row 4
    // changes nothing, while going on to row 5 finishes row 4 with the column that was left.
    if (!m_model->isEditing() || m_model->editingRow() != previousRow || row == previousRow)
        return true;
    return finishRow(previousColumn);
}

void DataGrid::cellMoved(int previousRow, int previousColumn) {
    const int row = currentRow();
    m_model->setCurrentRow(row);
    if (m_source && row >= 0) {
        try {
            // When followRecordset brought the cell here, the recordset already stands on this row
            // and is not moved again.
            if (m_source->isOpen() && m_source->AbsolutePosition() != row)
                m_source->setAbsolutePosition(row);
        } catch (const jet::JetError&) {
            // A row deleted elsewhere: the record stays where it was.
        }
    }
    Q_EMIT RowColChange(previousRow, previousColumn);
}

bool DataGrid::finishRow(int column) {
    int cancel = 0;
    // Col() answers with this column during the signal, though the view may already stand on the
    // cell moved to.
    m_checkColumn = column;
    Q_EMIT BeforeUpdate(cancel);
    m_checkColumn = -1;
    if (cancel != 0)
        return false;
    try {
        // Receivers of BeforeUpdate may have changed cells through setColumnText. If that undid
        // the last typed text, no row is in editing and writeRow returns at once.
        m_model->writeRow();
    } catch (const jet::JetError& e) {
        // Starts at 1, so the message appears unless a receiver of Error sets it to 0.
        int response = 1;
        Q_EMIT Error(int(e.number()), response);
        if (response != 0)
            msgBox(e.description());
        // Comes after the signal and the message, so receivers of Error can still read the typed
        // text. The row then counts as finished, hence the true below.
        m_model->cancelRow();
    }
    return true;
}

void DataGrid::editorTextEdited(int row, int column, const QString& text) {
    // The model takes the text before Change goes out, so that columnText already gives receivers
    // the new text.
    m_model->setCellText(row, column, text);
    Q_EMIT Change();
}

} // namespace platform
